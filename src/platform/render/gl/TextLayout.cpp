/*
 * Breaks UTF-8 text into lines and turns them into glyph rectangles, keeping no state between
 * calls. NextLine alone decides where a line ends; measuring and layout both walk the text with
 * it, from one line's next to the following, so they agree for the same font, rounded size and
 * wrap width. LayoutText makes that walk twice, because vertical alignment needs the line count
 * before the first glyph can be placed. SpanWidth, NextLine and the placement loop share the same
 * rules for kerning, tabs and '\r', so a change to one belongs in all three.
 */
#include "platform/render/gl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Glyphs are baked per whole pixel size; layout uses the same size so boxes match the bitmaps.
float PixelSize(float fontSize) {
    // Sizes of zero or less, and NaN, become 0, which callers take as nothing to lay out. Any
    // positive size gives at least 1: 0.3 rounds to 0 and is clamped up.
    return fontSize > 0.0f ? std::clamp(std::round(fontSize), 1.0f, 1024.0f) : 0.0f;
}

bool IsBreakingSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}

// One line of the text: bytes [begin, end), the next line starts at `next`.
struct Line {
    size_t begin = 0, end = 0, next = 0;
    float width = 0;
};

// Width of text[begin, end) with kerning, trailing spaces included.
float SpanWidth(const Font& font, std::string_view text, size_t begin, size_t end, float px) {
    float w = 0.0f;
    uint32_t prev = 0;
    for (size_t i = begin; i < end;) {
        const uint32_t c = NextCodepoint(text, i);
        // Skipped without touching prev, so the characters on either side of a '\r' still kern as
        // neighbours.
        if (c == '\r') continue;
        if (prev) w += font.Kerning(prev, c, px);
        w += font.Advance(c == '\t' ? ' ' : c, px);
        prev = c;
    }
    return w;
}

// Finds the line starting at `start`. Without wrapping a line ends at '\n'; with wrapping it
// also ends before the word that would cross wrapWidth (a word longer than the line is split
// where it overflows, so it never runs forever).
Line NextLine(const Font& font, std::string_view text, size_t start, float px, float wrapWidth) {
    Line line{start, text.size(), text.size(), 0.0f};
    float pen = 0.0f;
    uint32_t prev = 0;
    size_t lastBreak = std::string_view::npos;  // byte index of the last space on this line
    for (size_t i = start; i < text.size();) {
        const size_t at = i;
        const uint32_t c = NextCodepoint(text, i);
        if (c == '\n') {
            line.end = at;
            line.next = i;
            break;
        }
        if (c == '\r') continue;
        const float step = (prev ? font.Kerning(prev, c, px) : 0.0f) + font.Advance(c == '\t' ? ' ' : c, px);
        // Spaces may run past the edge without causing a break. The at > start test keeps at least
        // one character on each line, so next moves forward even when a single glyph is wider than
        // wrapWidth.
        if (wrapWidth > 0.0f && !IsBreakingSpace(c) && pen + step > wrapWidth && at > start) {
            if (lastBreak != std::string_view::npos) {
                line.end = lastBreak;
                // Adding 1 is enough because both breaking characters, space and tab, are one byte
                // long in UTF-8.
                line.next = lastBreak + 1;
                while (line.next < text.size() &&
                       IsBreakingSpace(static_cast<unsigned char>(text[line.next])))
                    ++line.next;
            } else {
                line.end = at;
                line.next = at;
            }
            break;
        }
        if (IsBreakingSpace(c)) lastBreak = at;
        pen += step;
        prev = c;
    }
    // Trailing spaces do not count towards alignment.
    size_t end = line.end;
    while (end > line.begin && IsBreakingSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    // Measured afresh because pen may already include trailing spaces and the start of a word that
    // moved to the next line.
    line.width = SpanWidth(font, text, line.begin, end, px);
    return line;
}

}  // namespace

// Needs i < text.size(), as the first byte is read unchecked. Each continuation byte adds six
// bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) return b0;
    int extra;
    uint32_t cp;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so decoding resumes on it: E2 followed by 'A' yields
        // one replacement and then 'A'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // Rejects values written in more bytes than they need, such as C0 80 for 0, as well as
    // surrogates and values beyond the Unicode range.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

TextBlock MeasureText(std::string_view text, float fontSize, bool bold, float wrapWidth) {
    const Font& font = DefaultFont(bold);
    TextBlock block;
    fontSize = PixelSize(fontSize);
    if (text.empty() || !(fontSize > 0.0f)) return block;
    for (size_t start = 0;;) {
        const Line line = NextLine(font, text, start, fontSize, wrapWidth);
        block.width = std::max(block.width, line.width);
        ++block.lines;
        // A final '\n' adds no empty line: for "a\n" next is 2, the text's size, so the count
        // stays 1.
        if (line.next >= text.size()) break;
        start = line.next;
    }
    block.height = block.lines * font.LineHeight(fontSize);
    return block;
}

TextBlock LayoutText(std::string_view text, const TextLayoutParams& params, std::vector<PlacedGlyph>& out) {
    return LayoutText(DefaultFont(params.bold), text, params, out);
}

TextBlock LayoutText(const Font& font, std::string_view text, const TextLayoutParams& p,
                     std::vector<PlacedGlyph>& out) {
    // Cleared before the early return, so empty text leaves no glyphs from an earlier call.
    out.clear();
    TextBlock block;
    const float px = PixelSize(p.fontSize);
    if (text.empty() || !(px > 0.0f)) return block;
    // At least 1, since NextLine reads 0 as no wrapping and a zero-width rect would otherwise get
    // unbroken lines.
    const float wrapWidth = p.wrap ? std::max(p.rect.w, 1.0f) : 0.0f;

    // First pass: how many lines, for vertical alignment.
    for (size_t start = 0;;) {
        const Line line = NextLine(font, text, start, px, wrapWidth);
        block.width = std::max(block.width, line.width);
        ++block.lines;
        if (line.next >= text.size()) break;
        start = line.next;
    }
    const float lineHeight = font.LineHeight(px);
    block.height = block.lines * lineHeight;

    float baseline;
    switch (p.valign) {
        case TextVAlign::Top:
            baseline = p.rect.yMax() - font.Ascent(px);
            break;
        case TextVAlign::Bottom:
            // Raised by one line height for each line after the first, so the last baseline lands
            // at rect.y - Descent.
            baseline = p.rect.y - font.Descent(px) + (block.lines - 1) * lineHeight;
            break;
        case TextVAlign::Middle:
        default: {
            // Centre capital letters rather than the font's full ascent: looks centred on a button.
            const float visual = font.CapHeight(px) + (block.lines - 1) * lineHeight;
            // With centre 100, cap height 20, line height 30 and two lines, visual is 50 and the
            // baselines are 105 and 75; the capitals then span 75 to 125, centred on 100.
            baseline = p.rect.center().y + visual * 0.5f - font.CapHeight(px);
            break;
        }
    }

    for (size_t start = 0;;) {
        const Line line = NextLine(font, text, start, px, wrapWidth);
        float pen = p.rect.x;
        if (p.align == TextAlign::Center) pen = p.rect.x + (p.rect.w - line.width) * 0.5f;
        if (p.align == TextAlign::Right) pen = p.rect.xMax() - line.width;
        // Only this copy is rounded; baseline keeps its fraction, so rounding errors do not add up
        // from line to line.
        const float by = std::round(baseline);
        uint32_t prev = 0;
        for (size_t i = line.begin; i < line.end;) {
            const uint32_t c = NextCodepoint(text, i);
            if (c == '\r') continue;
            if (prev) pen += font.Kerning(prev, c, px);
            const GlyphBox box = font.BitmapBox(c, px);
            if (c > ' ' && box.width() > 0 && box.height() > 0) {
                const float gx = std::round(pen) + box.x0;
                // The box's y grows downwards while UI y grows upwards, so y1 gives the bottom
                // edge: with by 100, y0 -10 and y1 2, the glyph spans 98 to 110.
                out.push_back({c, gx, by - box.y1, gx + box.width(), by - box.y0});
            }
            pen += font.Advance(c == '\t' ? ' ' : c, px);
            prev = c;
        }
        if (line.next >= text.size()) break;
        start = line.next;
        baseline -= lineHeight;
    }
    return block;
}
