#pragma once
// A TrueType face read with stb_truetype. Metrics need no GL context, so UI layout can measure
// text in headless runs; the GL renderer bakes glyph bitmaps from the same face.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Glyph bitmap box in pixels relative to the pen on the baseline, y pointing down (stb's way).
struct GlyphBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False (and a log line) when the file is missing or not a font. An unloaded font still
    // measures, with rough fixed metrics, so layout never breaks.
    bool LoadFile(const std::string& path);
    bool loaded() const { return info_ != nullptr; }
    uint32_t id() const { return id_; }  // tells faces apart in glyph caches

    // All sizes are pixels per em.
    float Ascent(float px) const;   // above the baseline, positive
    float Descent(float px) const;  // below the baseline, negative
    float LineHeight(float px) const;
    float CapHeight(float px) const;  // height of a capital letter, for visual centring
    float Advance(uint32_t codepoint, float px) const;
    float Kerning(uint32_t left, uint32_t right, float px) const;
    GlyphBox BitmapBox(uint32_t codepoint, float px) const;
    // Renders an 8-bit coverage bitmap of `box` size into dst (row stride in bytes).
    void RenderGlyph(uint32_t codepoint, float px, uint8_t* dst, int width, int height, int stride) const;

private:
    float Scale(float px) const;
    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<uint8_t> data_;
    uint32_t id_;
    float ascent_ = 0.76f, descent_ = -0.24f, lineGap_ = 0.0f, capHeight_ = 0.73f;  // per em
};

// The game's regular and bold faces, found in the system font directories on first use.
const Font& DefaultFont(bool bold = false);
