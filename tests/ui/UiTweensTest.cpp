/*
 * Checks that UI tweens drive fill, alpha and anchored position to their targets, obey or ignore
 * the time scale as asked, and end with the element they animate. The fixture adds a TweenManager
 * to the UI systems, and each test starts tweens and then runs frames to advance them.
 */
#include "UiFixture.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

namespace {

class UiTweensTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine->AddSystem<TweenManager>();
        canvas = &MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

TEST_F(UiTweensTest, DriveFillFadeAndAnchoredPosition) {
    Image& bar = MakeImage(*canvas, "bar", {0.5f, 0.5f}, {0, 0}, {100, 10});
    bar.fillAmount(0);
    Image& icon = MakeImage(*canvas, "icon", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& panel = MakeRect(*canvas, "panel", {0.5f, 0.5f}, {0, -600}, {300, 300});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();

    bool done = false;
    UiTweens::FillAmount(bar, 1, 1).SetEase(Ease::Linear).OnComplete([&done] { done = true; });
    UiTweens::Fade(icon, 0, 1).SetEase(Ease::Linear);
    UiTweens::Fade(group, 0.5f, 1).SetEase(Ease::Linear);
    UiTweens::AnchorPos(panel, {0, 0}, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale(0);  // a paused game: only the unscaled slide moves
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0);
    // Half of the way from -600 to 0 is -300; the margin of 12 is 2% of the distance, or 20 ms of
    // a linear one second slide.
    EXPECT_NEAR(panel.anchoredPosition().y, -300, 12);
    Time::timeScale(1);
    Seconds(0.5f);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 0.03f);
    EXPECT_NEAR(icon.color().a, 0.5f, 0.03f);
    // Runs past the end of each tween, so the targets must be reached without overshoot.
    Seconds(1);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(icon.color().a, 0);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_EQ(panel.anchoredPosition(), Vector2(0, 0));
}

TEST_F(UiTweensTest, DiesWithItsElement) {
    Image& bar = MakeImage(*canvas, "bar", {0.5f, 0.5f}, {0, 0}, {100, 10});
    bar.fillAmount(0);
    Tween t = UiTweens::FillAmount(bar, 1, 1);
    Frames(2);
    Destroy(bar.gameObject());
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    Seconds(1);  // nothing touches the destroyed image (ASan would tell)
}

}  // namespace
