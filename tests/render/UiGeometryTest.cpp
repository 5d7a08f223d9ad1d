/*
 * Builds rectangle and text meshes with the UI geometry functions and judges them by measurement:
 * triangle area, bounding box and vertex attributes, not an exact list of triangles. How a shape
 * is cut into triangles can therefore change without breaking the area checks. A test fills a
 * UiDraw, appends it to a UiMesh and reads the mesh back; a mesh used twice is cleared in between
 * so that its counts start from zero. Y grows upward, so a rect's top edge lies at y + h.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <string>

#include "platform/render/gl/UiGeometry.h"

namespace {

// Half the cross product of the edges a-b and a-c, for the triangle whose first index sits at t.
// With y up it is positive for counter-clockwise corners: (0,0), (2,0), (0,2) gives 0.5 * (2*2 -
// 0*0) = 2, and swapping the last two gives -2. The caller must keep t + 2 inside the index list.
float SignedArea(const UiMesh& m, size_t t) {
    const glm::vec2 a = m.vertices[m.indices[t]].pos, b = m.vertices[m.indices[t + 1]].pos,
                    c = m.vertices[m.indices[t + 2]].pos;
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// Signed areas are summed, so triangles of opposite winding cancel and overlapping ones count
// twice. The sum equals the covered area only for a mesh of one winding without overlaps.
float Area(const UiMesh& m) {
    float sum = 0.0f;
    // Written as t + 2 < size because size - 2 would wrap around on an empty index list, size_t
    // being unsigned.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) sum += SignedArea(m, t);
    return sum;
}

// The bounds start inside out, so the first vertex replaces both. An empty mesh would give a width
// and height of about -2e9, which is why the tests assert that there is geometry before calling
// this.
Rect Extent(const UiMesh& m) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : m.vertices) {
        lo = glm::min(lo, v.pos);
        hi = glm::max(hi, v.pos);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The rect spans x 100 to 300 and y 50 to 250, with its centre at (200, 150) and an area of 40000;
// the expected boxes are read against these numbers. Because it is square, an eighth of a turn
// from the middle of a side ends exactly in a corner.
UiDraw Filled(FillMethod method, FillOrigin origin, float amount, bool clockwise = true) {
    UiDraw d;
    d.rect = {100, 50, 200, 200};
    d.fill = method;
    d.fillOrigin = origin;
    d.fillAmount = amount;
    d.fillClockwise = clockwise;
    return d;
}

}  // namespace

// Area and bounding box are checked together because either alone can pass on a wrong shape. A
// half fill on the wrong side has the right area, and a three-quarter radial fill has the same box
// as the full rect.
TEST(UiGeometry, FillAmountCoversThatShareOfTheRectOnTheRightSide) {
    struct Case {
        std::string name;
        UiDraw quad;
        float share;   // of the rect's area
        Rect covered;  // bounding box of the drawn part
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Radial fills sweep around the centre from the middle of the origin side. The clockwise
    // eighth from the right covers the triangle (200,150), (300,150), (300,50): area 5000, an
    // eighth of 40000, while its box is the whole lower right quarter.
    const std::vector<Case> cases = {
        {"no fill", Filled(FillMethod::None, FillOrigin::Left, 0.2f), 1.0f, {100, 50, 200, 200}},
        {"horizontal half from left",
         Filled(FillMethod::Horizontal, FillOrigin::Left, 0.5f),
         0.5f,
         {100, 50, 100, 200}},
        {"horizontal quarter from right",
         Filled(FillMethod::Horizontal, FillOrigin::Right, 0.25f),
         0.25f,
         {250, 50, 50, 200}},
        {"vertical 30% from bottom",
         Filled(FillMethod::Vertical, FillOrigin::Bottom, 0.3f),
         0.3f,
         {100, 50, 200, 60}},
        {"vertical half from top",
         Filled(FillMethod::Vertical, FillOrigin::Top, 0.5f),
         0.5f,
         {100, 150, 200, 100}},
        {"radial half clockwise from top",
         Filled(FillMethod::Radial360, FillOrigin::Top, 0.5f),
         0.5f,
         {200, 50, 100, 200}},
        {"radial half anticlockwise from top",
         Filled(FillMethod::Radial360, FillOrigin::Top, 0.5f, false),
         0.5f,
         {100, 50, 100, 200}},
        {"radial quarter clockwise from top",
         Filled(FillMethod::Radial360, FillOrigin::Top, 0.25f),
         0.25f,
         {200, 150, 100, 100}},
        {"radial quarter clockwise from left",
         Filled(FillMethod::Radial360, FillOrigin::Left, 0.25f),
         0.25f,
         {100, 150, 100, 100}},
        {"radial eighth clockwise from right",
         Filled(FillMethod::Radial360, FillOrigin::Right, 0.125f),
         0.125f,
         {200, 50, 100, 100}},
        {"radial three quarters from bottom",
         Filled(FillMethod::Radial360, FillOrigin::Bottom, 0.75f),
         0.75f,
         {100, 50, 200, 200}},
        {"radial full", Filled(FillMethod::Radial360, FillOrigin::Top, 1.0f), 1.0f, {100, 50, 200, 200}},
        {"over-full clamps",
         Filled(FillMethod::Horizontal, FillOrigin::Left, 3.0f),
         1.0f,
         {100, 50, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMesh m;
        AppendUiQuad(m, c.quad);
        ASSERT_FALSE(m.indices.empty());
        // Checked triangle by triangle, since a reversed one could be hidden in the sum by another
        // that covers too much. The small negative allowance lets degenerate triangles through
        // despite rounding.
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
            EXPECT_GE(SignedArea(m, t), -1e-3f) << "mixed winding";
        EXPECT_NEAR(Area(m), c.share * 200.0f * 200.0f, 1.0f);
        const Rect e = Extent(m);
        EXPECT_NEAR(e.x, c.covered.x, 0.01f);
        EXPECT_NEAR(e.y, c.covered.y, 0.01f);
        EXPECT_NEAR(e.w, c.covered.w, 0.01f);
        EXPECT_NEAR(e.h, c.covered.h, 0.01f);
    }

    // Nothing to draw: empty, negative or garbage fill amounts and empty rects.
    const float nothing[] = {0.0f, -0.5f, nan};
    // NaN needs its own case because every ordered comparison with it is false, so a plain "amount
    // <= 0" test would let it pass.
    for (float amount : nothing) {
        for (FillMethod f : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
            UiMesh m;
            AppendUiQuad(m, Filled(f, FillOrigin::Left, amount));
            EXPECT_TRUE(m.vertices.empty()) << "amount " << amount;
        }
    }
    // Zero width with a real height: one missing dimension is enough for the quad to be dropped.
    UiDraw empty;
    empty.rect = {10, 10, 0, 20};
    UiMesh m;
    AppendUiQuad(m, empty);
    EXPECT_TRUE(m.vertices.empty());
}

TEST(UiGeometry, FilledPartKeepsTheFullRectShapeAndTextureMapping) {
    // A rounded bar's fill is clipped by the whole bar's shape, and shows the left half of its image.
    UiDraw bar = Filled(FillMethod::Horizontal, FillOrigin::Left, 0.5f);
    bar.cornerRadius = 500.0f;  // more than the rect allows
    UiMesh m;
    AppendUiQuad(m, bar, {0, 0, 1, 1}, UiMode::Texture);
    ASSERT_EQ(m.vertices.size(), 4u);
    for (const UiVertex& v : m.vertices) {
        // Half the size of the whole rect. Taking it from the drawn part, which is 100 wide, would
        // give 50 here and round the cut edge of the bar.
        EXPECT_FLOAT_EQ(v.shape.x, 100.0f);
        EXPECT_FLOAT_EQ(v.shape.y, 100.0f);
        EXPECT_FLOAT_EQ(v.shape.z, 100.0f) << "radius clamps to half the shorter side";
        EXPECT_FLOAT_EQ(v.mode, static_cast<float>(UiMode::Texture));
        // The image is laid over the whole rect, so a half fill crops it instead of squeezing it:
        // x runs from 100 to 200 and u from 0 to 0.5.
        EXPECT_NEAR(v.uv.x, (v.pos.x - 100.0f) / 200.0f, 1e-5f);
        EXPECT_NEAR(v.uv.y, (250.0f - v.pos.y) / 200.0f, 1e-5f) << "v runs down from the top row";
        // Local coordinates are measured from the centre of the full rect, x = 200, so the drawn
        // half runs from -100 to 0.
        EXPECT_NEAR(v.local.x, v.pos.x - 200.0f, 1e-4f);
    }
}

TEST(UiGeometry, RotationAndGradient) {
    UiDraw d;
    d.rect = {0, 0, 100, 20};
    d.rotationDegrees = 90.0f;
    d.color = RenderColor(1, 0, 0, 1);
    d.gradient = true;
    d.colorBottom = RenderColor(0, 0, 1, 1);
    UiMesh m;
    AppendUiQuad(m, d);
    ASSERT_EQ(m.vertices.size(), 4u);
    // Standing up around its centre (50, 10): 20 wide, 100 tall, same area.
    const Rect e = Extent(m);
    EXPECT_NEAR(e.w, 20.0f, 1e-3f);
    EXPECT_NEAR(e.h, 100.0f, 1e-3f);
    EXPECT_NEAR(e.center().x, 50.0f, 1e-3f);
    EXPECT_NEAR(e.center().y, 10.0f, 1e-3f);
    EXPECT_NEAR(Area(m), 2000.0f, 0.1f);
    for (const UiVertex& v : m.vertices) {
        // The shape stays in the rect's own frame, so rounded corners rotate with it.
        EXPECT_NEAR(std::abs(v.local.x), 50.0f, 1e-4f);
        // The gradient follows the unrotated rect. Local y is +10 or -10 even though the quarter
        // turn has put the original top edge on one side of the drawn shape.
        const bool top = v.local.y > 0;
        EXPECT_EQ(v.color[0], top ? 255 : 0);
        EXPECT_EQ(v.color[2], top ? 0 : 255);
    }
}

TEST(UiGeometry, TextOutlineCopiesRingTheGlyphsWithoutGaps) {
    glm::vec2 out[kMaxOutlineOffsets];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Widths that ask for no outline, NaN included, give a count of zero, so a caller looping over
    // the count draws no copies.
    for (float none : {0.f, -2.f, nan}) EXPECT_EQ(TextOutlineOffsets(none, out), 0) << none;
    for (float width : {1.f, 2.f, 3.f, 8.f, 1e9f}) {
        SCOPED_TRACE(width);
        const int n = TextOutlineOffsets(width, out);
        ASSERT_GE(n, 8);
        ASSERT_LE(n, kMaxOutlineOffsets);
        // The expected radius is capped the same way, so the 1e9 case checks the limit and also
        // that the offsets still fit the fixed array.
        const float w = std::min(width, kMaxOutlineWidth);
        float outer = 0;
        int ring = 0;
        for (int i = 0; i < n; ++i) {
            const float r = glm::length(out[i]);
            EXPECT_LE(r, w + 1e-3f);
            outer = std::max(outer, r);
            // Counts only the offsets lying on the rim; any inside it are allowed but do not help
            // close its gaps. If none were on the rim, the division below would give infinity and
            // fail.
            ring += std::abs(r - w) < 1e-3f;
        }
        EXPECT_NEAR(outer, w, 1e-3f) << "the rim is as wide as asked, at most the cap";
        // Neighbours on the outer ring at most 2 pixels apart, so no thin stroke slips between.
        EXPECT_LE(glm::two_pi<float>() * w / ring, 2.f + 1e-3f);
    }
}

TEST(UiGeometry, TextDrawsItsShadowThenItsOutlineThenItsGlyphs) {
    // The boxes are given by two opposite corners. The space has a box but an all-zero texture
    // rect, and is expected to add no vertices.
    const PlacedGlyph glyphs[] = {{'A', 10, 10, 30, 40}, {'B', 32, 10, 52, 40}, {' ', 54, 10, 60, 40}};
    const glm::vec4 uvs[] = {
        {0, 0, 0.1f, 0.1f}, {0.1f, 0, 0.2f, 0.1f}, {0, 0, 0, 0}};  // no bitmap for the space
    UiDraw d;
    d.kind = UiDraw::Kind::Text;
    d.color = RenderColor(0, 0, 1, 1);
    UiMesh mesh;
    AppendUiText(mesh, d, glyphs, uvs);
    ASSERT_EQ(mesh.vertices.size(), 8u) << "plain text: one quad per drawn glyph";
    EXPECT_EQ(mesh.vertices[0].color[2], 255);
    EXPECT_EQ(mesh.vertices[0].pos, glm::vec2(10, 10));

    d.outlineWidth = 2;
    d.outlineColor = RenderColor(1, 1, 1, 1);
    d.shadowOffset = {3, -4};
    d.shadowColor = RenderColor(0, 0, 0, 0.5f);
    glm::vec2 rim[kMaxOutlineOffsets];
    const size_t rims = static_cast<size_t>(TextOutlineOffsets(2, rim));
    mesh.clear();
    AppendUiText(mesh, d, glyphs, uvs);
    // The shadow repeats the text once per rim offset and once unmoved. With n rim offsets the
    // mesh holds n + 1 shadow, n outline and 1 glyph copies, each of 8 vertices for the two
    // visible letters.
    const size_t copies = rims + 1;  // the shadow is of the rimmed text
    ASSERT_EQ(mesh.vertices.size(), 8u * (copies + rims + 1));
    // Despite its name this steps by whole copies of the text, not by single quads: 8 vertices on
    // is the first corner of the next 'A', which is why every move below is measured from (10,
    // 10).
    const auto quad = [&](size_t q) { return mesh.vertices.begin() + static_cast<std::ptrdiff_t>(8 * q); };
    for (size_t c = 0; c < copies + rims + 1; ++c) {
        const UiVertex& v = *quad(c);
        const char* layer = c < copies ? "shadow" : c < copies + rims ? "outline" : "glyphs";
        SCOPED_TRACE(layer);
        // Half alpha is 127.5 in bytes, so the comparison allows a difference of 1 for either
        // rounding.
        const uint8_t want[3][4] = {{0, 0, 0, 128}, {255, 255, 255, 255}, {0, 0, 255, 255}};
        const int k = c < copies ? 0 : c < copies + rims ? 1 : 2;
        for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(v.color[ch], want[k][ch], 1) << c;
        // Every copy is the first glyph moved: by the shadow offset (plus a rim offset), by a
        // rim offset, or not at all.
        glm::vec2 move = v.pos - glm::vec2(10, 10);
        // Taking the shadow offset away leaves just the rim offset, so the same limit of 2 pixels
        // holds for all three layers.
        if (k == 0) move -= d.shadowOffset;
        EXPECT_LE(glm::length(move), 2 + 1e-3f);
        if (k == 2) {
            EXPECT_EQ(move, glm::vec2(0));
        }
    }
    EXPECT_EQ(mesh.vertices.back().color[3], 255) << "the glyphs come last, on top";

    // The outline keeps its width and the shadow its half-opaque colour. The alpha of the one and
    // the offset of the other must each be enough to switch the layer off.
    d.outlineColor.w = 0;
    d.shadowOffset = {0, 0};
    mesh.clear();
    AppendUiText(mesh, d, glyphs, uvs);
    EXPECT_EQ(mesh.vertices.size(), 8u) << "a see-through rim and an unmoved shadow draw nothing";
}
