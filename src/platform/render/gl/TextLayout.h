#pragma once
// Lays text out in UI pixels: line breaks, wrapping, alignment inside a rect, glyph quads
// snapped to whole pixels so baked glyphs stay crisp. Works without a GL context.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/render/gl/Font.h"
#include "platform/render/gl/RenderFrame.h"

struct PlacedGlyph {
    uint32_t codepoint = 0;
    // Bitmap rectangle in UI pixels, y up: (x0,y0) bottom-left, (x1,y1) top-right.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct TextLayoutParams {
    Rect rect;
    float fontSize = 24.0f;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Middle;
    bool bold = false;
    bool wrap = false;
};

struct TextBlock {
    float width = 0;   // widest line
    float height = 0;  // lines * line height
    int lines = 0;
};

// Decodes one UTF-8 code point at text[i] and advances i; malformed bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i);

// Size of the text as laid out; wrapWidth <= 0 means no wrapping.
TextBlock MeasureText(std::string_view text, float fontSize, bool bold = false, float wrapWidth = 0.0f);
inline float MeasureTextWidth(std::string_view text, float fontSize, bool bold = false) {
    return MeasureText(text, fontSize, bold).width;
}

// Replaces `out` with the placed glyphs (spaces and control characters produce none). Font
// sizes are rounded to whole pixels, the sizes glyphs are baked at.
TextBlock LayoutText(std::string_view text, const TextLayoutParams& params, std::vector<PlacedGlyph>& out);
TextBlock LayoutText(const Font& font, std::string_view text, const TextLayoutParams& params,
                     std::vector<PlacedGlyph>& out);
