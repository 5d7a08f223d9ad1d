// Keys and the gamepad moving a focus over a screen's controls.
#include "UiFixture.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

class FocusTest : public UiTest {
protected:
    // A 2x2 grid of buttons: a b on top, c d below.
    void SetUp() override {
        UiTest::SetUp();
        engine->BeginBuild();
        // A popup made before the screen under it (its navigator updates first), closed.
        popup = &MakeCanvas("Popup", 5);
        popup->GetComponent<RectTransform>()->Stretch();
        MakeButton(*popup, "ok", {0.5f, 0.5f}, {0, 0}, {200, 100}, &popupClicks);
        popupNav = &popup->AddComponent<FocusNavigator>();
        popupNav->onBack.AddListener([this] { popup->SetActive(false); });
        popup->SetActive(false);
        engine->EndBuild(*popup);

        engine->BeginBuild();
        canvas = &MakeCanvas();
        canvas->GetComponent<RectTransform>()->Stretch();
        a = &MakeButton(*canvas, "a", {0.5f, 0.5f}, {-300, 200}, {200, 100}, &clicks[0]);
        b = &MakeButton(*canvas, "b", {0.5f, 0.5f}, {300, 200}, {200, 100}, &clicks[1]);
        c = &MakeButton(*canvas, "c", {0.5f, 0.5f}, {-300, -200}, {200, 100}, &clicks[2]);
        d = &MakeButton(*canvas, "d", {0.5f, 0.5f}, {280, -230}, {200, 100}, &clicks[3]);
        nav = &canvas->AddComponent<FocusNavigator>();
        nav->onBack.AddListener([this] { ++backs; });
        engine->EndBuild(*canvas);
        Frames(1);
    }
    void Key(::Key k) {
        Input::InjectKey(k, true);
        Frames(1);
        Input::InjectKey(k, false);
        Frames(1);
    }
    void Pad(GamepadButton bt) {
        Input::InjectButton(bt, true);
        Frames(1);
        Input::InjectButton(bt, false);
        Frames(1);
    }
    GameObject* frameObject() const {
        Transform* f = canvas->transform().Find("FocusFrame");
        return f ? &f->gameObject() : nullptr;
    }

    GameObject* canvas = nullptr;
    GameObject* popup = nullptr;
    FocusNavigator* popupNav = nullptr;
    int popupClicks = 0;
    Button *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    FocusNavigator* nav = nullptr;
    int clicks[4] = {};
    int backs = 0;
};

}  // namespace

TEST_F(FocusTest, ArrowsAndPadMoveTheFocusTheWayTheyPointAndConfirmPresses) {
    EXPECT_EQ(nav->current(), a) << "the first control until another is chosen";
    EXPECT_EQ(frameObject(), nullptr) << "no frame before a key is used";
    Key(Key::RightArrow);  // the first press only shows the focus
    EXPECT_EQ(nav->current(), a);
    ASSERT_NE(frameObject(), nullptr);
    EXPECT_TRUE(frameObject()->activeSelf());

    struct Step {
        GamepadButton pad;
        ::Key key;
        Button* expected;
    };
    const Step steps[] = {
        {GamepadButton::DPadRight, Key::None, b}, {GamepadButton::Count, Key::DownArrow, d},
        {GamepadButton::DPadLeft, Key::None, c},  {GamepadButton::Count, Key::UpArrow, a},
        {GamepadButton::DPadUp, Key::None, a},  // nothing above: it stays
    };
    for (const Step& s : steps) {
        if (s.key != Key::None)
            Key(s.key);
        else
            Pad(s.pad);
        EXPECT_EQ(nav->current(), s.expected);
    }
    // The frame sits round the focused control.
    const Rect focus = a->GetComponent<RectTransform>()->GetScreenRect();
    const Rect framed = frameObject()->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_LT(framed.x, focus.x);
    EXPECT_GT(framed.x + framed.w, focus.x + focus.w);

    Key(Key::Return);
    Pad(GamepadButton::A);
    EXPECT_EQ(clicks[0], 2);
    EXPECT_EQ(clicks[1] + clicks[2] + clicks[3], 0);
    Key(Key::Escape);
    Pad(GamepadButton::B);
    EXPECT_EQ(backs, 2);

    // A tap hides the frame again.
    Tap(Center(*d));
    EXPECT_FALSE(nav->focusVisible());
    EXPECT_FALSE(frameObject()->activeSelf());
}

TEST_F(FocusTest, TheStickStepsOncePerPush) {
    Key(Key::DownArrow);  // show the focus on a
    Input::InjectStick({0.9f, 0.1f});
    Frames(5);
    EXPECT_EQ(nav->current(), b) << "held over several frames, one step";
    Input::InjectStick({0, 0});
    Frames(1);
    Input::InjectStick({0, -0.9f});
    Frames(2);
    EXPECT_EQ(nav->current(), d);
}

TEST_F(FocusTest, AScreenThatWalksWithTheArrowsAndTheStickLeavesThemToTheGame) {
    nav->arrowsAndStick = false;
    Pad(GamepadButton::DPadRight);  // shows the focus on a
    Key(Key::RightArrow);
    Input::InjectStick({0, -0.9f});
    Frames(3);
    Input::InjectStick({0, 0});
    Frames(1);
    EXPECT_EQ(nav->current(), a);
    Pad(GamepadButton::DPadRight);
    EXPECT_EQ(nav->current(), b) << "the D-pad still moves it";
    Key(Key::Return);
    Key(Key::Escape);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(backs, 1);
}

TEST_F(FocusTest, ThePopupOnTopTakesTheKeysAndOnePressReachesOneScreen) {
    popup->SetActive(true);
    EXPECT_EQ(FocusNavigator::top(), popupNav);
    Key(Key::Return);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(clicks[0], 0);
    Key(Key::Escape);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(backs, 0) << "the screen under the popup heard the same Escape";
    EXPECT_EQ(FocusNavigator::top(), nav);
    Key(Key::Escape);
    EXPECT_EQ(backs, 1);

    // The screen's focus frame gives way to the popup's while the popup is up.
    Key(Key::DownArrow);
    ASSERT_TRUE(frameObject() && frameObject()->activeSelf());
    popup->SetActive(true);
    Frames(1);
    EXPECT_FALSE(frameObject()->activeSelf());
    popup->SetActive(false);
    Frames(1);
    EXPECT_TRUE(frameObject()->activeSelf());
}

TEST_F(FocusTest, SlidersStepSidewaysTogglesFlipAndDisabledControlsAreSkipped) {
    engine->BeginBuild();
    Image& track = MakeImage(*canvas, "slider", {0.5f, 0.5f}, {-300, 0}, {300, 40});
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.value(0.5f);
    Toggle& toggle =
        MakeImage(*canvas, "toggle", {0.5f, 0.5f}, {300, 0}, {100, 100}).gameObject().AddComponent<Toggle>();
    engine->EndBuild(*canvas);
    c->interactable(false);

    nav->Select(&slider);
    Key(Key::LeftArrow);  // shows the focus
    Key(Key::LeftArrow);
    EXPECT_NEAR(slider.value(), 0.4f, 1e-5f);
    Key(Key::RightArrow);
    Key(Key::RightArrow);
    EXPECT_NEAR(slider.value(), 0.6f, 1e-5f);
    Key(Key::DownArrow);
    EXPECT_EQ(nav->current(), d) << "c cannot be used";
    nav->Select(&toggle);
    const bool was = toggle.isOn();
    Key(Key::Return);
    EXPECT_NE(toggle.isOn(), was);
}

// The focus goes only where a finger could: not under a cover, and when its control goes away, to
// the control nearest to where it was. Enter shows the focus it pressed; a screen opened from the
// keys shows its focus at once, and only the screen that reads the keys shows a frame.
TEST_F(FocusTest, CoveredControlsArePassedOverALostFocusGoesToTheNearestAndOnlyTheTopShowsIt) {
    engine->BeginBuild();
    GameObject& coverCanvas = MakeCanvas("Cover", 3);
    coverCanvas.GetComponent<RectTransform>()->Stretch();
    MakeImage(coverCanvas, "cover", {0.5f, 0.5f}, {300, 200}, {260, 160});
    engine->EndBuild(coverCanvas);
    Frames(1);

    Key(Key::Return);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_TRUE(nav->focusVisible()) << "Enter shows what it pressed";
    Key(Key::RightArrow);
    EXPECT_EQ(nav->current(), d) << "b lies under the cover";
    EXPECT_FALSE(FocusNavigator::Reachable(*b));

    coverCanvas.SetActive(false);
    Key(Key::UpArrow);
    ASSERT_EQ(nav->current(), b);
    b->gameObject().SetActive(false);
    EXPECT_EQ(nav->current(), d) << "d is nearer b than a, the first control";

    ASSERT_TRUE(nav->focusVisible());
    popup->SetActive(true);
    Frames(1);
    EXPECT_TRUE(popupNav->focusVisible()) << "opened while the keys are in use";
    ASSERT_NE(frameObject(), nullptr);
    EXPECT_FALSE(frameObject()->activeSelf()) << "the screen under the popup shows no focus";
    popup->SetActive(false);
    Frames(1);
    EXPECT_TRUE(frameObject()->activeSelf());
}
