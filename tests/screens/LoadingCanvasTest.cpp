/*
 * Runs the loading overlay against a scene load whose activation is held back, and checks that the
 * switch waits for the bar. The order is: start the load, forbid its activation, show the overlay,
 * then hand it the operation. The overlay fills the bar over two real seconds, lets the scene
 * activate and sets the time scale back to 1.
 */
#include "ScreensTest.h"
#include "platform/core/SceneManager.h"
#include "screens/AppVersion.h"
#include "screens/LoadingCanvas.h"

namespace {

class LoadingCanvasTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        engine->RegisterScene("Next", [](Scene&) { GameObject::Create("NextMarker"); });
        engine->BeginBuild();
        GameObject& go = GameObject::Create("LoadingCanvas");
        GameObject& bar = GameObject::Create("Bar", &go.transform());
        GameObject& version = GameObject::Create("Version", &go.transform());
        overlay = &go.AddComponent<LoadingCanvas>();
        overlay->progress = &bar.AddComponent<Image>();
        overlay->versionText = &version.AddComponent<Text>();
        go.SetActive(false);  // inactive until a scene change needs it
        engine->EndBuild(go);
    }
    void TearDown() override {
        // The version is set statically and outlasts the engine, so it is reset here to keep one
        // test's value out of the next.
        AppVersion::Set("");
        ScreensTest::TearDown();
    }
    // The scene pointer is tested first, so having no active scene counts as "not yet" instead of
    // crashing.
    bool NextIsActive() const { return engine->activeScene() && engine->activeScene()->name() == "Next"; }

    LoadingCanvas* overlay = nullptr;
};

}  // namespace

TEST_F(LoadingCanvasTest, ALoadStartedWhilePausedActivatesAfterTheBarFillsWithTimeRunningAgain) {
    AppVersion::Set("1.4.2");
    Time::timeScale(0);
    auto op = SceneManager::LoadSceneAsync("Next");
    ASSERT_TRUE(op);
    // Must come before time passes: the load is ready well before the bar is full and could
    // otherwise switch scenes at once.
    op->allowSceneActivation = false;
    overlay->gameObject().SetActive(true);
    EXPECT_EQ(overlay->versionText->text(), "1.4.2");
    overlay->Load(op);
    EXPECT_EQ(overlay->progress->fillAmount(), 0.f);

    Seconds(1.f);
    const float half = overlay->progress->fillAmount();
    EXPECT_GT(half, 0.f) << "the bar fills on real time";
    EXPECT_LT(half, 1.f);
    EXPECT_GE(op->progress(), 0.9f) << "the scene is ready long before the bar";
    EXPECT_FALSE(NextIsActive());
    EXPECT_EQ(Time::timeScale(), 0.f) << "the game stays paused behind the overlay";

    // The bar takes its full 2 s. An early activation would have taken the overlay with the old scene.
    Seconds(0.9f);
    // An assertion that stops the test, because the next lines read the overlay, which would be
    // gone after an early switch.
    ASSERT_FALSE(NextIsActive()) << "activated before the bar was full";
    EXPECT_LT(overlay->progress->fillAmount(), 1.f);
    EXPECT_GT(overlay->progress->fillAmount(), half);
    Seconds(0.2f);
    // At 2.1 s the switch is done. The overlay went with the old scene, so its pointer is not used
    // from here on.
    EXPECT_TRUE(NextIsActive());
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(LoadingCanvasTest, WithoutAVersionTheTextIsEmpty) {
    // Filled first, so that an overlay which never writes the text would fail.
    overlay->versionText->text("placeholder");
    overlay->gameObject().SetActive(true);
    EXPECT_EQ(overlay->versionText->text(), "");
}

TEST_F(LoadingCanvasTest, AnUnknownSceneLeavesTheCurrentOneRunning) {
    LogCapture capture;  // the engine reports the unknown name
    overlay->gameObject().SetActive(true);
    overlay->Load(SceneManager::LoadSceneAsync("Nowhere"));
    // Longer than the 2 s the bar takes, so a switch at its end would have shown.
    Seconds(3.f);
    EXPECT_EQ(engine->activeScene()->name(), "Test");
    EXPECT_TRUE(capture.Contains("Nowhere"));
}
