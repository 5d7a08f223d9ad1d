/*
 * Serves glyph uvs from a map and bakes a glyph into the texture the first time its key is asked
 * for. Lookup moves a pen right along a shelf, then down to a new one, and never frees a single
 * cell. Reset is the only way to regain room, and it invalidates every uv handed out before. Reset
 * must run once before the first Lookup, and both need a current GL context.
 */
#include "platform/render/gl/GlyphAtlas.h"

#include <cmath>

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Init(int size) {
    Reset(size);
}

void GlyphAtlas::Reset(int size) {
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Storage is allocated only on a size change; size_ starts at 0, so the first call gets here
    // too.
    if (size != size_) {
        size_ = size;
        std::vector<uint8_t> zeros(static_cast<size_t>(size) * size, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glyphs_.reserve(1024);
    }
    // Old texels stay behind but nothing points at them any more; each glyph overwrites its cell.
    glyphs_.clear();
    penX_ = penY_ = 1;
    shelfHeight_ = 0;
}

bool GlyphAtlas::Lookup(const Font& font, uint32_t codepoint, float px, glm::vec4& uv) {
    // Sizes are keyed in quarter pixels: 13.25 and 13.3 both give 53 and share whichever bitmap
    // was baked first.
    const auto sizeKey = static_cast<uint64_t>(std::lround(px * 4.0f)) & 0xFFFF;
    const uint64_t key = (static_cast<uint64_t>(font.id() & 0xFFFF) << 48) | (sizeKey << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        uv = it->second;
        return true;
    }
    const GlyphBox box = font.BitmapBox(codepoint, px);
    const int w = box.width(), h = box.height();
    if (w <= 0 || h <= 0) {
        uv = glm::vec4(0.0f);
        // Blank glyphs are cached with an empty rectangle, so they count as success and take no
        // room.
        glyphs_.emplace(key, uv);
        return true;
    }
    // Whatever passes this test fits an empty atlas, so a retry after Reset can succeed.
    if (w + 2 > size_ || h + 2 > size_) {
        // Bigger than the whole atlas: draw nothing for it rather than thrash.
        uv = glm::vec4(0.0f);
        glyphs_.emplace(key, uv);
        return true;
    }
    // With size_ 1024, penX_ 1000 and w 30, 1031 exceeds 1024, so the glyph starts a new shelf
    // below the tallest one here.
    if (penX_ + w + 1 > size_) {
        penX_ = 1;
        penY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (penY_ + h + 1 > size_) return false;

    scratch_.assign(static_cast<size_t>(w) * h, 0);
    font.RenderGlyph(codepoint, px, scratch_.data(), w, h, w);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are w bytes with no padding; the default alignment of 4 would misread a width such as
    // 7.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());

    const float s = static_cast<float>(size_);
    uv = {penX_ / s, penY_ / s, (penX_ + w) / s, (penY_ + h) / s};
    glyphs_.emplace(key, uv);
    penX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}
