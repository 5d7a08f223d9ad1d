/*
 * Checks how a RectTransform turns anchors, pivot, offsets and size into a rectangle, in canvas
 * units and in screen pixels. The tests build a small tree under a canvas, set layout values and
 * compare the computed rects with numbers worked out by hand. The fixture's screen is 1920 x 1080,
 * where one unit is one pixel; tests that need another size pass it to Draw before reading the
 * rects.
 */
#include <cmath>

#include "UiFixture.h"

namespace {

TEST_F(UiTest, AnchorsPivotAndOffsetsPlaceTheRect) {
    // Where both anchors coincide on an axis, sizeDelta is the size itself; where they are apart,
    // it is added to the anchored span. The top bar spans 1920 units, so a sizeDelta of -40 gives
    // 1880, and the centred pivot leaves 20 on each side.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        Rect want;  // canvas units from the bottom-left
    } cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {910, 490, 100, 100}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {1810, 1030, 100, 40}},
        {"pivot off the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 40}, {960, 500, 100, 40}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 80}, {20, 1000, 1880, 80}},
        {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {960, 0, 960, 1080}},
    };
    GameObject& canvas = MakeCanvas();
    for (const Case& c : cases) {
        auto& rt = GameObject::Create(c.name, &canvas.transform()).AddComponent<RectTransform>();
        rt.anchorMin(c.anchorMin);
        rt.anchorMax(c.anchorMax);
        rt.pivot(c.pivot);
        rt.sizeDelta(c.sizeDelta);
        rt.anchoredPosition(c.pos);
        SCOPED_TRACE(c.name);
        ExpectRect(rt.GetCanvasRect(), c.want);
        ExpectRect(rt.GetScreenRect(), c.want);  // reference resolution: one unit per pixel
        EXPECT_EQ(rt.anchoredPosition(), c.pos);
    }
}

TEST_F(UiTest, OffsetsAndSizeDeltaStayConsistent) {
    GameObject& canvas = MakeCanvas();
    auto& rt = GameObject::Create("panel", &canvas.transform()).AddComponent<RectTransform>();
    // An off-centre pivot weighs the two edges differently, so a mix-up between offsets and
    // anchored position would show.
    rt.pivot({0.25f, 0.75f});
    rt.Stretch({10, 20}, {-30, -40});
    ExpectRect(rt.GetCanvasRect(), {10, 20, 1880, 1020});
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
    // sizeDelta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 - 20 = -60.
    EXPECT_EQ(rt.sizeDelta(), Vector2(-40, -60));

    // Moving one edge leaves the other where it was.
    rt.offsetMax({-100, -40});
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    ExpectRect(rt.GetCanvasRect(), {10, 20, 1810, 1020});
    rt.offsetMin({0, 0});
    ExpectRect(rt.GetCanvasRect(), {0, 0, 1820, 1040});
}

TEST_F(UiTest, NestedRectsLayOutInsideTheirParents) {
    GameObject& canvas = MakeCanvas();
    auto& panel = GameObject::Create("panel", &canvas.transform()).AddComponent<RectTransform>();
    panel.Stretch({100, 100}, {-100, -100});  // 1720 x 880 from (100, 100)
    // The icon hangs from the panel's top left corner at (100, 980), so its top is at 975 and its
    // bottom at 925.
    auto& icon = MakeRect(panel.gameObject(), "icon", {0, 1}, {5, -5}, {50, 50});
    auto& bar = GameObject::Create("bar", &icon.transform()).AddComponent<RectTransform>();
    bar.Stretch({2, 2}, {-2, -2});

    ExpectRect(icon.GetCanvasRect(), {105, 925, 50, 50});
    ExpectRect(bar.GetCanvasRect(), {107, 927, 46, 46});

    // The children follow when the parent grows.
    panel.offsetMax({0, 0});
    ExpectRect(icon.GetCanvasRect(), {105, 1025, 50, 50});
    ExpectRect(bar.GetCanvasRect(), {107, 1027, 46, 46});
}

TEST_F(UiTest, CanvasScalesWithTheScreen) {
    struct Case {
        glm::ivec2 screen;
        // The geometric mean of the width and height ratios to 1920 x 1080: for 2340 x 1080 it is
        // sqrt(1.21875 * 1), about 1.104.
        float scale;
    } cases[] = {
        {{1920, 1080}, 1.0f},
        {{1280, 720}, 2.0f / 3.0f},
        {{2340, 1080}, std::sqrt(2340.0f / 1920.0f)},  // wider phone: half from width, half from height
    };
    GameObject& canvasGo = MakeCanvas();
    Canvas& canvas = *canvasGo.GetComponent<Canvas>();
    auto& corner = MakeRect(canvasGo, "corner", {1, 0}, {-50, 50}, {200, 100});
    auto& full = GameObject::Create("full", &canvasGo.transform()).AddComponent<RectTransform>();
    full.Stretch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        Draw(c.screen);
        const float f = c.scale;
        EXPECT_NEAR(canvas.scaleFactor(), f, 1e-4);
        EXPECT_NEAR(canvas.size().x * f, c.screen.x, 0.01);
        ExpectRect(full.GetScreenRect(), {0, 0, float(c.screen.x), float(c.screen.y)}, 0.02f);
        // The left edge is 50 + 200 units from the right: at 1280 x 720 that is 1280 - 250 * 2/3,
        // about 1113.3.
        ExpectRect(corner.GetScreenRect(), {c.screen.x - 250 * f, 50 * f, 200 * f, 100 * f}, 0.02f);
        EXPECT_EQ(corner.anchoredPosition(), Vector2(-50, 50));  // kept through the resize
        const Rect inCanvas = corner.GetCanvasRect();
        EXPECT_NEAR(inCanvas.w, 200, 0.01);
        EXPECT_NEAR(inCanvas.xMax(), canvas.size().x - 50, 0.01);
    }
}

TEST_F(UiTest, TransformMovesBecomeTheAnchoredPosition) {
    GameObject& canvas = MakeCanvas();
    auto& coin = MakeRect(canvas, "coin", {0.5f, 0.5f}, {0, 0}, {40, 40});
    // Under a root canvas, world positions are screen pixels: a coin flown to a point lands there.
    coin.transform().position({300, 200, 0});
    ExpectRect(coin.GetScreenRect(), {280, 180, 40, 40});
    EXPECT_EQ(coin.anchoredPosition(), Vector2(300 - 960, 200 - 540));
    // And it stays put relative to its anchor when the screen changes.
    Draw({1280, 720});
    const float f = 2.0f / 3.0f;
    // -660 units from the centre anchor become -440 pixels, so the coin's centre is at x = 200.
    EXPECT_NEAR(coin.GetScreenRect().center().x, 640 + (300 - 960) * f, 0.01);
}

TEST_F(UiTest, RotationAndScaleShapeTheScreenRectAndHits) {
    GameObject& canvas = MakeCanvas();
    auto& bar = MakeRect(canvas, "bar", {0.5f, 0.5f}, {0, 0}, {200, 40});
    EXPECT_TRUE(bar.ContainsScreenPoint({1050, 540}));
    bar.localAngle(90);
    EXPECT_NEAR(bar.localAngle(), 90, 1e-3);
    // The quarter turn about (960, 540) swaps the sides: 860..1060 by 520..560 becomes 940..980 by
    // 440..640, which drops x = 1050 and takes in y = 630.
    ExpectRect(bar.GetScreenRect(), {940, 440, 40, 200}, 0.01f);
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(bar, {1050, 540}));
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(bar, {960, 630}));

    bar.localAngle(0);
    bar.localScale({2, 0.5f});
    ExpectRect(bar.GetScreenRect(), {760, 530, 400, 20}, 0.01f);
    Vector2 local;
    ASSERT_TRUE(bar.ScreenPointToLocalPoint({1160, 540}, local));
    // 200 pixels right of the pivot is 100 local units, since the x scale of 2 is divided out.
    EXPECT_NEAR(local.x, 100, 1e-3);

    bar.localScale({0, 1});  // squashed to nothing: no hits, no crash
    EXPECT_FALSE(bar.ContainsScreenPoint({960, 540}));
}

}  // namespace
