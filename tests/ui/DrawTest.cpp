/*
 * Builds small canvases, asks Draw for a RenderFrame and checks the list of UiDraw entries in it:
 * their order, colours, text and pixel sizes. Layout is in canvas units for a 1920x1080 screen, so
 * drawing at 1280x720 scales lengths by 2/3. Each test finishes with one returned frame before it
 * draws again.
 */
#include <cmath>

#include "UiFixture.h"

namespace {

// Checks that fill settings reach the draw unchanged while lengths are scaled, then feeds
// fillAmount values outside the 0 to 1 range.
TEST_F(UiTest, FilledImageCarriesItsFillIntoTheDraw) {
    GameObject& canvas = MakeCanvas();
    Image& bar = MakeImage(canvas, "bar", {0, 1}, {20, -20}, {400, 30});
    bar.type = Image::Type::Filled;
    bar.fillMethod = FillMethod::Radial360;
    bar.fillOrigin = FillOrigin::Top;
    bar.fillClockwise = false;
    bar.fillAmount(0.25f);
    bar.cornerRadius = 6;
    bar.sprite = TextureId{7};

    const RenderFrame& f = Draw({1280, 720});
    ASSERT_EQ(f.ui.size(), 1u);
    const UiDraw& d = f.ui[0];
    EXPECT_EQ(d.kind, UiDraw::Kind::Quad);
    EXPECT_EQ(d.fill, FillMethod::Radial360);
    EXPECT_EQ(d.fillOrigin, FillOrigin::Top);
    EXPECT_FLOAT_EQ(d.fillAmount, 0.25f);
    EXPECT_FALSE(d.fillClockwise);
    EXPECT_EQ(d.texture, TextureId{7});
    const float s = 2.0f / 3.0f;
    EXPECT_NEAR(d.cornerRadius, 6 * s, 1e-4);
    // Screen y runs upward. The bar's top is 20 units below the screen top and it is 30 high, so
    // its bottom edge is 50 units down: 720 - 50 * 2/3 = 686.7 pixels.
    ExpectRect(d.rect, {20 * s, 720 - 50 * s, 400 * s, 30 * s}, 0.01f);

    // Out-of-range amounts clamp; a NaN empties the bar and says so.
    struct Case {
        // NaN compares false with both bounds, so a plain clamp by comparison could let it
        // through. It needs its own case.
        float in, want;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.6f, 0.6f}, {NAN, 0.0f}};
    // The capture has to exist before the loop, because the warning is logged while the NaN case
    // runs.
    LogCapture log;
    for (const Case& c : cases) {
        bar.fillAmount(c.in);
        EXPECT_FLOAT_EQ(Draw().ui[0].fillAmount, c.want) << c.in;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a number"));

    // A simple image is drawn whole whatever its fill amount.
    bar.type = Image::Type::Simple;
    // The NaN case left the amount at 0, so a draw that still appears, with no fill method, shows
    // that the amount is ignored.
    EXPECT_EQ(Draw().ui[0].fill, FillMethod::None);
}

// The canvas with order 10 is made before the one with order -1, so creation order alone would
// give the wrong result. Inside a canvas a parent is drawn before its child.
TEST_F(UiTest, DrawOrderFollowsCanvasesThenHierarchy) {
    GameObject& top = MakeCanvas("top", 10);
    GameObject& bottom = MakeCanvas("bottom", -1);
    MakeImage(top, "popup", {0.5f, 0.5f}, {0, 0}, {10, 10}).color({0, 0, 1, 1});
    Image& panel = MakeImage(bottom, "panel", {0.5f, 0.5f}, {0, 0}, {10, 10});
    panel.color({1, 0, 0, 1});
    MakeImage(panel.gameObject(), "icon", {0.5f, 0.5f}, {0, 0}, {10, 10}).color({0, 1, 0, 1});
    Image& hidden = MakeImage(bottom, "hidden", {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden.gameObject().SetActive(false);
    // Two ways of hiding are covered: an inactive object and a disabled component. Neither leaves
    // an entry, so five images give three draws.
    MakeImage(bottom, "off", {0.5f, 0.5f}, {0, 0}, {10, 10}).enabled(false);

    const RenderFrame& f = Draw();
    ASSERT_EQ(f.ui.size(), 3u);
    EXPECT_EQ(f.ui[0].color, RenderColor(1, 0, 0, 1));  // panel, then its child, then the higher canvas
    EXPECT_EQ(f.ui[1].color, RenderColor(0, 1, 0, 1));
    EXPECT_EQ(f.ui[2].color, RenderColor(0, 0, 1, 1));

    top.SetActive(false);
    // Switching off the top canvas takes its popup with it and leaves the panel and the icon.
    EXPECT_EQ(Draw().ui.size(), 2u);
}

// A group's alpha multiplies the alpha of graphics on its own object as well as those of its
// children.
TEST_F(UiTest, CanvasGroupFadesEverythingBelowIt) {
    GameObject& canvas = MakeCanvas();
    auto& panel = MakeRect(canvas, "panel", {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    Image& bg = panel.gameObject().AddComponent<Image>();
    bg.color({1, 1, 1, 0.8f});
    Text& label = MakeRect(panel.gameObject(), "label", {0.5f, 0.5f}, {0, 0}, {200, 50})
                      .gameObject()
                      .AddComponent<Text>();
    label.text("Paused");

    group.alpha = 0.5f;
    const RenderFrame& f = Draw();
    ASSERT_EQ(f.ui.size(), 2u);
    // The background is 0.8 * 0.5 = 0.4. The label keeps its default alpha of 1, so it comes out
    // at 0.5.
    EXPECT_NEAR(f.ui[0].color.w, 0.4f, 1e-5);
    EXPECT_NEAR(f.ui[1].color.w, 0.5f, 1e-5);
    group.alpha = 0;
    EXPECT_TRUE(Draw().ui.empty());  // fully faded: nothing to draw
}

TEST_F(UiTest, TextGoesIntoTheFrameScaledWithTheCanvas) {
    GameObject& canvas = MakeCanvas();
    Text& a = MakeRect(canvas, "score", {0, 1}, {10, -10}, {300, 60}).gameObject().AddComponent<Text>();
    a.text("Coins: 120");
    a.fontSize = 36;
    a.alignment = TextAlign::Left;
    a.verticalAlignment = TextVAlign::Top;
    a.bold = true;
    Text& b = MakeRect(canvas, "tip", {0.5f, 0}, {0, 40}, {600, 120}).gameObject().AddComponent<Text>();
    b.text("Throw while she is not looking");
    b.wrap = true;
    // A Text with no string adds no draw, which is why three texts give a list of two.
    MakeRect(canvas, "empty", {0.5f, 0.5f}, {0, 0}, {10, 10}).gameObject().AddComponent<Text>();

    const RenderFrame& f = Draw({1280, 720});
    ASSERT_EQ(f.ui.size(), 2u);
    EXPECT_EQ(f.ui[0].kind, UiDraw::Kind::Text);
    // The characters are looked up through the frame that owns the draw, so the two must be used
    // together.
    EXPECT_EQ(f.TextOf(f.ui[0]), "Coins: 120");
    EXPECT_EQ(f.TextOf(f.ui[1]), "Throw while she is not looking");
    // 36 * 2/3 = 24 pixels.
    EXPECT_NEAR(f.ui[0].fontSize, 24, 1e-4);
    EXPECT_EQ(f.ui[0].align, TextAlign::Left);
    EXPECT_EQ(f.ui[0].valign, TextVAlign::Top);
    EXPECT_TRUE(f.ui[0].bold);
    EXPECT_TRUE(f.ui[1].wrap);
    EXPECT_GT(a.preferredWidth(), 0.0f);
}

// Draws once with no visible effects, then sets them on one text and checks their size and alpha
// in a second frame.
TEST_F(UiTest, TextOutlineAndShadowGoIntoTheFrameScaledAndFadedWithTheText) {
    GameObject& canvas = MakeCanvas();
    auto& rt = MakeRect(canvas, "mood", {0, 1}, {10, -10}, {300, 60});
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text("Furious");
    t.color(Color(0, 0, 1, 0.5f));
    Text& plain = MakeRect(canvas, "plain", {0, 0}, {10, 10}, {300, 60}).gameObject().AddComponent<Text>();
    plain.text("Calm");
    plain.outlineWidth = 3;
    plain.outlineColor = Color(1, 1, 1, 0);  // a see-through rim is no rim

    const RenderFrame& off = Draw({1280, 720});
    ASSERT_EQ(off.ui.size(), 2u);
    // One text has no effects set and the other has a width of 3 with a fully transparent colour.
    // Both must report zero, so the width is dropped when the rim could not be seen.
    for (const UiDraw& d : off.ui) {
        EXPECT_EQ(d.outlineWidth, 0.f) << off.TextOf(d);
        EXPECT_EQ(d.shadowOffset, glm::vec2(0)) << off.TextOf(d);
    }

    t.outlineWidth = 3;
    t.outlineColor = Color(1, 1, 1, 0.8f);
    t.shadowOffset = {3, -6};
    t.shadowColor = Color(0, 0, 0, 0.6f);
    // The text's own alpha of 0.5 scales both effects: the outline goes from 0.8 to 0.4 and the
    // shadow from 0.6 to 0.3. The offset (3, -6) becomes (2, -4).
    const UiDraw& d = Draw({1280, 720}).ui.at(0);
    // Canvas units become pixels (2/3 at 1280x720), and the effects fade with the text.
    EXPECT_NEAR(d.outlineWidth, 2, 1e-4);
    EXPECT_NEAR(d.shadowOffset.x, 2, 1e-4);
    EXPECT_NEAR(d.shadowOffset.y, -4, 1e-4);
    EXPECT_NEAR(d.outlineColor.w, 0.4f, 1e-5);
    EXPECT_NEAR(d.shadowColor.w, 0.3f, 1e-5);
    EXPECT_EQ(glm::vec3(d.outlineColor), glm::vec3(1, 1, 1));
    EXPECT_EQ(glm::vec3(d.color), glm::vec3(0, 0, 1)) << "the text keeps its own colour";
}

TEST_F(UiTest, RotatedElementsDrawRotatedAboutTheirCentre) {
    GameObject& canvas = MakeCanvas();
    auto& needle = MakeRect(canvas, "needle", {0.5f, 0.5f}, {100, 0}, {200, 20});
    needle.gameObject().AddComponent<Image>();
    needle.localAngle(30);
    const UiDraw& d = Draw().ui.at(0);
    EXPECT_NEAR(d.rotationDegrees, 30, 1e-3);
    // The centre is 960 + 100 = 1060 across and 540 up, so a 200x20 rect starts at (960, 530). The
    // angle travels separately and the rect is not enlarged to hold the turned shape.
    ExpectRect(d.rect, {960, 530, 200, 20}, 0.01f);  // unrotated size around the same centre
}

}  // namespace
