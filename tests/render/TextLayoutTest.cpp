/*
 * Checks text measuring, glyph placement, UTF-8 decoding and the handling of fonts that fail to
 * load. Most layout tests measure a text first, lay it out in a rectangle and compare the placed
 * glyphs with the measured size. They use the default font and are skipped when it is not loaded,
 * while the decoding and broken-font tests run regardless. Coordinates have y pointing up, so a
 * later line has smaller y values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/TextLayout.h"

namespace {

struct Extent {
    // The edges start inverted so that the first glyph replaces all four. With no glyphs the box
    // stays inverted, with x0 greater than x1.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Extent Bounds(const std::vector<PlacedGlyph>& glyphs) {
    Extent e;
    for (const PlacedGlyph& g : glyphs) {
        e.x0 = std::min(e.x0, g.x0);
        e.y0 = std::min(e.y0, g.y0);
        e.x1 = std::max(e.x1, g.x1);
        e.y1 = std::max(e.y1, g.y1);
    }
    return e;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no exact measurement is checked
        // against the rough metrics of an unloaded font.
        if (!DefaultFont().loaded()) GTEST_SKIP() << "DejaVu fonts are not installed";
    }
};

}  // namespace

TEST_F(TextLayoutTest, WidthGrowsWithTextSizeAndWeight) {
    float last = 0.0f;
    std::string s;
    // Measures each prefix in turn, "P", "Pr" and so on, so every added letter must widen the
    // text.
    for (char c : std::string("Prank!")) {
        s += c;
        const float w = MeasureTextWidth(s, 24);
        EXPECT_GT(w, last) << s;
        last = w;
    }
    EXPECT_EQ(MeasureTextWidth("", 24), 0.0f);
    // Empty text has no lines at all, not one empty line.
    EXPECT_EQ(MeasureText("", 24).lines, 0);
    EXPECT_EQ(MeasureTextWidth("abc", 0), 0.0f);
    EXPECT_GT(MeasureTextWidth("Teacher", 24, true), MeasureTextWidth("Teacher", 24, false));
    EXPECT_NEAR(MeasureTextWidth("Teacher", 48), 2.0f * MeasureTextWidth("Teacher", 24), 2.0f);
    // Trailing spaces do not widen a line (they would push centred text off centre).
    EXPECT_FLOAT_EQ(MeasureTextWidth("Hi   ", 24), MeasureTextWidth("Hi", 24));
    // The widest line counts.
    EXPECT_FLOAT_EQ(MeasureTextWidth("a\nlonger line", 24), MeasureTextWidth("longer line", 24));
}

TEST_F(TextLayoutTest, HorizontalAlignmentPlacesTheLineInItsRect) {
    const Rect rect{100, 200, 400, 60};
    const std::string text = "HHHH";
    const float width = MeasureTextWidth(text, 32);
    std::vector<PlacedGlyph> glyphs;
    struct Case {
        TextAlign align;
        float penStart;
    };
    // Expected pen position for each alignment. For a width of 80 in this rectangle, which spans
    // 100 to 500, the pen would start at 100, 260 and 420.
    const Case cases[] = {{TextAlign::Left, rect.x},
                          {TextAlign::Center, rect.x + (rect.w - width) / 2},
                          {TextAlign::Right, rect.xMax() - width}};
    const GlyphBox h = DefaultFont().BitmapBox('H', 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextLayoutParams p{rect, 32, c.align, TextVAlign::Middle};
        LayoutText(text, p, glyphs);
        // The same vector serves every case, so a size of 4 also shows that LayoutText replaces
        // the old glyphs instead of appending.
        ASSERT_EQ(glyphs.size(), 4u);
        // The first glyph's bitmap starts at the pen plus its bearing, to the pixel.
        EXPECT_NEAR(glyphs[0].x0, c.penStart + h.x0, 1.0f);
        for (const PlacedGlyph& g : glyphs) {
            EXPECT_EQ(g.x0, std::floor(g.x0)) << "glyphs sit on whole pixels";
            EXPECT_EQ(g.y0, std::floor(g.y0));
        }
    }
    // Left and right layouts differ by exactly the free space.
    LayoutText(text, {rect, 32, TextAlign::Left}, glyphs);
    const float left = glyphs[0].x0;
    LayoutText(text, {rect, 32, TextAlign::Right}, glyphs);
    // One pixel of slack, because both positions were rounded to whole pixels while the width was
    // not.
    EXPECT_NEAR(glyphs[0].x0 - left, rect.w - width, 1.0f);
}

TEST_F(TextLayoutTest, VerticalAlignmentAndLines) {
    const Rect rect{0, 100, 300, 80};
    std::vector<PlacedGlyph> glyphs;
    // Capitals centred on a button.
    LayoutText("HI", {rect, 30, TextAlign::Left, TextVAlign::Middle}, glyphs);
    Extent e = Bounds(glyphs);
    // Compares the middle of the glyph boxes, not of the line height, with the rectangle's centre
    // at y = 140.
    EXPECT_NEAR((e.y0 + e.y1) / 2, rect.center().y, 1.5f);
    LayoutText("HI", {rect, 30, TextAlign::Left, TextVAlign::Top}, glyphs);
    e = Bounds(glyphs);
    EXPECT_LE(e.y1, rect.yMax());
    // The rectangle spans y 100 to 180. The top of the capitals must lie above 168 and not past
    // 180; the bottom case below mirrors this with 100 to 112.
    EXPECT_GT(e.y1, rect.yMax() - 12);
    LayoutText("HI", {rect, 30, TextAlign::Left, TextVAlign::Bottom}, glyphs);
    e = Bounds(glyphs);
    EXPECT_GE(e.y0, rect.y);
    EXPECT_LT(e.y0, rect.y + 12);

    const float lineHeight = DefaultFont().LineHeight(30);
    const TextBlock block = LayoutText("H\nH", {rect, 30, TextAlign::Left, TextVAlign::Top}, glyphs);
    EXPECT_EQ(block.lines, 2);
    EXPECT_NEAR(block.height, 2 * lineHeight, 1e-3f);
    ASSERT_EQ(glyphs.size(), 2u);
    // Both glyphs are the same letter, so the difference between their lower edges is the line
    // step itself. It is positive because y points up.
    EXPECT_NEAR(glyphs[0].y0 - glyphs[1].y0, lineHeight, 1.0f) << "second line one line height lower";
}

TEST_F(TextLayoutTest, WrapKeepsLinesInsideTheRect) {
    const Rect rect{10, 0, 180, 400};
    const std::string text = "Throw paper balls while her back is turned, then look innocent";
    std::vector<PlacedGlyph> glyphs;
    const TextBlock block =
        LayoutText(text, {rect, 20, TextAlign::Left, TextVAlign::Top, false, true}, glyphs);
    EXPECT_GE(block.lines, 3);
    EXPECT_LE(block.width, rect.w);
    // The right edge is at 190; the extra pixel allows for glyphs being moved to whole pixels.
    for (const PlacedGlyph& g : glyphs) EXPECT_LE(g.x1, rect.xMax() + 1.0f);
    // Measuring with the same width must break the lines as the layout does, or a box sized from
    // the measurement would not fit its text.
    EXPECT_EQ(block.lines, MeasureText(text, 20, false, rect.w).lines);

    // A single word longer than the rect is split rather than looping or overflowing forever.
    const TextBlock word = MeasureText("Supercalifragilistic", 20, false, 40);
    EXPECT_GT(word.lines, 2);
    // A split piece may pass the limit of 40 by at most 20, which equals the font size.
    EXPECT_LE(word.width, 40.0f + 20.0f);
}

TEST(TextUtf8, DecodesCodePointsAndReplacesMalformedBytes) {
    struct Case {
        std::string bytes;
        std::vector<uint32_t> expected;
    };
    // Each entry pairs raw bytes with the code points expected from them. C3 A9, for example,
    // gives 3 * 64 + 0x29 = 0xE9. The literal with FF is split in two because the "a" would
    // otherwise be read as another hex digit.
    const std::vector<Case> cases = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xFF"
         "a",
         {0xFFFD, 'a'}},
        {"\xE2\x82", {0xFFFD}},      // cut short
        {"\xC0\xAF", {0xFFFD}},      // overlong '/'
        {"\xED\xA0\x80", {0xFFFD}},  // surrogate
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // NextCodepoint moves i forward itself, which is why the loop has no step. It must consume
        // at least one byte even from malformed input, or the loop would not end. The cut-short,
        // overlong and surrogate cases each give one replacement for the whole sequence.
        for (size_t i = 0; i < c.bytes.size();) got.push_back(NextCodepoint(c.bytes, i));
        EXPECT_EQ(got, c.expected);
    }
}

TEST(TextFont, MissingOrBrokenFontLogsAndStillMeasures) {
    LogCapture log;
    Font missing;
    EXPECT_FALSE(missing.LoadFile("/nonexistent/none.ttf"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "none.ttf"));

    // Not a font at all, and a real font cut short (its tables point past the end).
    std::string truncated;
    // If the font file cannot be opened the string stays empty, and the loop below skips that
    // case.
    if (std::ifstream real{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary}) {
        truncated.resize(4000);
        real.read(truncated.data(), static_cast<std::streamsize>(truncated.size()));
    }
    for (const std::string& bytes : {std::string("this is not a font at all"), truncated}) {
        if (bytes.empty()) continue;
        const std::string path = ::testing::TempDir() + "broken-font.ttf";
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before LoadFile opens the file.
        std::ofstream(path, std::ios::binary) << bytes;
        Font broken;
        // Drops earlier messages so that the check below sees only what this load reported.
        log.Clear();
        EXPECT_FALSE(broken.LoadFile(path));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a TrueType font"));
        std::remove(path.c_str());

        // Rough metrics keep layout going; nothing is baked from an unloaded face.
        EXPECT_GT(broken.Advance('a', 20), 0.0f);
        EXPECT_GT(broken.LineHeight(20), 0.0f);
        EXPECT_EQ(broken.BitmapBox('a', 20).width(), 0);
        std::vector<PlacedGlyph> glyphs;
        // The width comes from the rough advances, so the block has a size although no glyph is
        // placed.
        const TextBlock b = LayoutText(broken, "abc", {{0, 0, 100, 30}, 20}, glyphs);
        EXPECT_GT(b.width, 0.0f);
        EXPECT_TRUE(glyphs.empty());
    }
}
