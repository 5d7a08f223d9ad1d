#include "UiFixture.h"
#include "platform/ui/TutorialHighlight.h"
#include "platform/ui/TutorialOverlay.h"

namespace {

class TutorialTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& hud = MakeCanvas("hud", 0);
        open = &MakeButton(hud, "open", {0, 0}, {100, 100}, {200, 100}, &openClicks);
        other = &MakeButton(hud, "other", {1, 0}, {-100, 100}, {200, 100}, &otherClicks);
        GameObject& top = MakeCanvas("tutorial", 100);
        auto& rt = GameObject::Create("dim", &top.transform()).AddComponent<RectTransform>();
        rt.Stretch();
        overlay = &rt.gameObject().AddComponent<TutorialOverlay>();
        marker = &open->gameObject().AddComponent<TutorialHighlight>();
        marker->padding = 10;
    }
    static bool Covered(const RenderFrame& f, Vector2 p, RenderColor color) {
        for (const UiDraw& d : f.ui)
            if (d.color == color && d.rect.Contains(p)) return true;
        return false;
    }
    Button* open = nullptr;
    Button* other = nullptr;
    TutorialOverlay* overlay = nullptr;
    TutorialHighlight* marker = nullptr;
    int openClicks = 0, otherClicks = 0;
};

TEST_F(TutorialTest, OnlyTheHighlightedControlTakesTouches) {
    Tap(Center(*open));
    Tap(Center(*other));
    EXPECT_EQ(openClicks, 1);
    EXPECT_EQ(otherClicks, 0);

    // The look controls see the dimming as UI too, so a drag there does not turn the view.
    Press({960, 800});
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    Lift({960, 800});

    // The next step highlights the other control instead.
    marker->enabled(false);
    other->gameObject().AddComponent<TutorialHighlight>();
    Tap(Center(*open));
    Tap(Center(*other));
    EXPECT_EQ(openClicks, 1);
    EXPECT_EQ(otherClicks, 1);

    // Without the overlay, everything is reachable again.
    overlay->gameObject().SetActive(false);
    Tap(Center(*open));
    EXPECT_EQ(openClicks, 2);
}

TEST_F(TutorialTest, DimsAroundTheHoleAndFramesIt) {
    const RenderFrame& f = Draw();
    const RenderColor dim = ToRenderColor(overlay->dimColor);
    const RenderColor frameColor = ToRenderColor(overlay->frameColor);
    const Rect hole = open->gameObject().GetComponent<RectTransform>()->GetScreenRect();  // (100,100) 200x100

    EXPECT_FALSE(Covered(f, hole.center(), dim));
    EXPECT_FALSE(Covered(f, {hole.x - 5, hole.y - 5}, dim));  // inside the padding
    EXPECT_TRUE(Covered(f, Center(*other), dim));
    EXPECT_TRUE(Covered(f, {5, 5}, dim));
    EXPECT_TRUE(Covered(f, {1915, 1075}, dim));
    EXPECT_TRUE(Covered(f, {hole.x - 13, hole.center().y}, frameColor));  // padding 10, frame 6 wide

    // The dim quads tile the screen minus the padded hole exactly, without overlaps.
    float area = 0;
    for (const UiDraw& d : f.ui)
        if (d.color == dim) area += d.rect.w * d.rect.h;
    EXPECT_NEAR(area, 1920.0f * 1080.0f - 220.0f * 120.0f, 1.0f);

    // Two markers: two holes.
    other->gameObject().AddComponent<TutorialHighlight>();
    const RenderFrame& g = Draw();
    EXPECT_FALSE(Covered(g, Center(*other), dim));
    EXPECT_FALSE(Covered(g, Center(*open), dim));
    EXPECT_TRUE(Covered(g, {960, 150}, dim));
}

}  // namespace
