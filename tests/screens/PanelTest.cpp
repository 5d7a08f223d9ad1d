/*
 * Opens panels by activating their object and checks what that triggers: the pause, the pop-in
 * animation, the stretch to the parent and the button wiring. MakePanel builds a fresh canvas and
 * an inactive panel, so the first activation happens under the test's control. Activation is the
 * only opening call; closing is left to the concrete popup, whose continue button also restores
 * the time scale.
 */
#include <algorithm>

#include "ScreensTest.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/PopupBusted.h"

namespace {

class PanelTest : public ScreensTest {
protected:
    // A panel under a canvas, built the way a scene builder wires it, inactive until opened.
    template <class P>
    P& MakePanel(UIType type = UIType::NONE) {
        // The type and the object references are set before EndBuild and before the panel is first
        // shown, since opening it depends on them: the type decides whether it stretches, and main
        // is what gets scaled. A second call adds another canvas and does not replace the first.
        engine->BeginBuild();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        GameObject& go = GameObject::Create("Panel", &canvas.transform());
        go.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {300, 200});
        GameObject& box = GameObject::Create("Box", &go.transform());
        GameObject& close = GameObject::Create("Close", &go.transform());
        P& panel = go.AddComponent<P>();
        panel.type = type;
        panel.main = &box.transform();
        panel.closeButton = &close.AddComponent<Button>();
        go.SetActive(false);
        engine->EndBuild(canvas);
        return panel;
    }
};

}  // namespace

TEST_F(PanelTest, BustedPopupPausesThePopsInOnRealTimeAndContinueResumes) {
    PopupBusted& popup = MakePanel<PopupBusted>(UIType::Busted);
    GameObject& cont = GameObject::Create("Continue", &popup.transform());
    // Added after the build, which still works because the popup has not been active yet.
    popup.continueButton = &cont.AddComponent<Button>();
    audio->ClearRecords();

    popup.gameObject().SetActive(true);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FLOAT_EQ(popup.main->localScale().x, 0.4f);
    // It runs while the game is paused, from 0.4 to 1 in 0.4 s, overshooting and settling back
    // (back-out easing).
    float highest = 0;
    // 24 frames at 60 per second are the full 0.4 s. The time is turned into a share of that, so
    // frame 12 gives 0.5, and the scale is compared with the easing curve on each frame rather
    // than only at the end.
    for (int frame = 1; frame <= 24; ++frame) {
        Frames(1);
        const float t = static_cast<float>(frame) / 60.f / 0.4f;
        const float scale = popup.main->localScale().x;
        EXPECT_NEAR(scale, 0.4f + 0.6f * Evaluate(Ease::OutBack, t), 1e-4f) << "frame " << frame;
        highest = std::max(highest, scale);
    }
    // A scale of 1.05 needs an eased value of about 1.083, since (1.05 - 0.4) / 0.6 = 1.083, so
    // the curve must really pass its end value.
    EXPECT_GT(highest, 1.05f) << "it overshoots";
    Seconds(0.1f);
    EXPECT_NEAR(popup.main->localScale().x, 1.f, 1e-4f);

    popup.continueButton->Press();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(audio->PlayCount(StringConst::SOUND_CLICK), 1);

    // Shown again, it pops in again and pauses again.
    popup.gameObject().SetActive(true);
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Checked before any frame runs: activation itself must put the scale back to 0.4, or the
    // full-size box from the last showing would flash up.
    EXPECT_FLOAT_EQ(popup.main->localScale().x, 0.4f);
}

TEST_F(PanelTest, AStretchingPanelFillsItsParentAndAPlainOneKeepsItsBox) {
    const std::pair<UIType, bool> cases[] = {{UIType::Busted, true}, {UIType::NONE, false}};
    for (auto [type, fills] : cases) {
        BasePanel& panel = MakePanel<BasePanel>(type);
        panel.gameObject().SetActive(true);
        auto* rect = panel.GetComponent<RectTransform>();
        auto* parent = panel.transform().parent()->gameObject().GetComponent<RectTransform>();
        // Compares two booleans, so the plain panel has to differ from its parent's size, not
        // merely be left unchecked.
        EXPECT_EQ(rect->size() == parent->size(), fills) << static_cast<int>(type);
    }
}

TEST_F(PanelTest, BaseCloseButtonOnlyClicks) {
    BasePanel& panel = MakePanel<BasePanel>();
    panel.gameObject().SetActive(true);
    audio->ClearRecords();
    panel.closeButton->Press();
    EXPECT_EQ(audio->PlayCount(StringConst::SOUND_CLICK), 1);
    EXPECT_TRUE(panel.gameObject().activeSelf()) << "closing is each popup's own business";
}
