#pragma once
// Glyph bitmaps baked with stb_truetype at the exact pixel size they are drawn at (crisp
// text), packed on shelves into one 8-bit texture and cached by face, size and code point.
#include "platform/render/gl/GLApi.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/Font.h"

class GlyphAtlas {
public:
    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    void Init(int size);
    // Atlas uvs (u0, v0 top, u1, v1 bottom) of the glyph, baking it on first use. False when
    // the atlas has no room left; Reset() and lay the frame's text out again.
    bool Lookup(const Font& font, uint32_t codepoint, float px, glm::vec4& uv);
    void Reset(int size);
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    GLuint texture_ = 0;
    int size_ = 0;
    int penX_ = 1, penY_ = 1, shelfHeight_ = 0;
    std::unordered_map<uint64_t, glm::vec4> glyphs_;
    std::vector<uint8_t> scratch_;
};
