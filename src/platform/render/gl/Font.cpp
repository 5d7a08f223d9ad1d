/*
 * Loads TrueType faces and answers text measuring and glyph drawing requests for a given pixel
 * size. LoadFile reads the whole file, checks its table directory, and only then lets stb_truetype
 * parse it; the vertical metrics are stored per em, so later calls just multiply by the size. The
 * parsed face points into the bytes held by the Font, so both are kept together. Without a loaded
 * face, the measuring calls fall back to fixed proportions and the drawing calls produce nothing.
 * DefaultFont supplies two shared faces, loaded on its first call.
 */
#include "platform/render/gl/Font.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

struct Font::Info {
    stbtt_fontinfo font;
    float unitsPerEm = 2048.0f;
};

namespace {
// Starts at 1 and only counts up, so each Font constructed gets its own id, even when fonts are
// made on several threads.
std::atomic<uint32_t> nextFontId{1};

// Reads big-endian, as TrueType stores numbers: bytes 00 01 00 10 give 65552. The caller must make
// sure that at + 3 is inside the vector.
uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// stb_truetype trusts the file; check that the table directory and every table it lists lie
// inside the bytes before handing them over, so a truncated file cannot make it read past them.
bool TablesFit(const std::vector<uint8_t>& b, int offset) {
    if (offset < 0 || b.size() < static_cast<size_t>(offset) + 12) return false;
    const size_t base = static_cast<size_t>(offset);
    const size_t tables = (size_t{b[base + 4]} << 8) | b[base + 5];
    // The directory is a 12-byte header followed by 16 bytes per table. This must pass before the
    // loop reads any entry.
    if (b.size() < base + 12 + tables * 16) return false;
    for (size_t t = 0; t < tables; ++t) {
        const size_t entry = base + 12 + t * 16;
        // 64-bit sums cannot wrap: start 0xFFFFFFF0 plus length 0x20 would come to 0x10 in 32 bits
        // and pass the check.
        const uint64_t start = ReadU32(b, entry + 8), length = ReadU32(b, entry + 12);
        if (start + length > b.size()) return false;
    }
    return true;
}
constexpr float kFallbackAdvance = 0.55f;  // per em, when no face could be loaded
}  // namespace

Font::Font() : id_(nextFontId++) {}
// Defined here, where Info is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

bool Font::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font: cannot open " + path);
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto info = std::make_unique<Info>();
    // A file under 12 bytes gets offset -1, which TablesFit rejects, so stb never looks at a
    // header that is not there.
    const int offset = bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    // The order matters: TablesFit has to succeed before stbtt_InitFont follows the table offsets.
    // Up to here only locals have changed, so a failed load leaves an earlier face in place.
    if (!TablesFit(bytes, offset) || !stbtt_InitFont(&info->font, bytes.data(), offset)) {
        Log::Error("Font: " + path + " is not a TrueType font");
        return false;
    }
    // The face points into the bytes; a moved vector keeps its buffer.
    data_ = std::move(bytes);

    // The scale for 1 pixel per em is 1 / unitsPerEm, so multiplying by it turns font units into
    // ems: with 2048 units, an ascent of 1536 becomes 0.75.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info->font, 1.0f);
    info->unitsPerEm = 1.0f / scale;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info->font, &asc, &desc, &gap);
    ascent_ = asc * scale;
    descent_ = desc * scale;
    lineGap_ = gap * scale;
    int x0, y0, x1, y1;
    // A face without an 'H' keeps the default cap height.
    if (stbtt_GetCodepointBox(&info->font, 'H', &x0, &y0, &x1, &y1)) capHeight_ = y1 * scale;
    info_ = std::move(info);
    return true;
}

float Font::Scale(float px) const {
    return info_ ? px / info_->unitsPerEm : px;
}

float Font::Ascent(float px) const {
    return ascent_ * px;
}
float Font::Descent(float px) const {
    return descent_ * px;
}
float Font::LineHeight(float px) const {
    // Descent is negative, so subtracting it adds its size: the defaults give 0.76 + 0.24 + 0 = 1
    // em.
    return (ascent_ - descent_ + lineGap_) * px;
}
float Font::CapHeight(float px) const {
    return capHeight_ * px;
}

float Font::Advance(uint32_t codepoint, float px) const {
    // With no face every codepoint is equally wide, for example 11 pixels at size 20.
    if (!info_) return kFallbackAdvance * px;
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(codepoint), &advance, &lsb);
    return advance * Scale(px);
}

float Font::Kerning(uint32_t left, uint32_t right, float px) const {
    if (!info_) return 0.0f;
    return stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right)) *
           Scale(px);
}

GlyphBox Font::BitmapBox(uint32_t codepoint, float px) const {
    GlyphBox b;
    // The empty box has zero width and height, so an unloaded face asks for no bitmap space.
    if (!info_) return b;
    const float s = Scale(px);
    stbtt_GetCodepointBitmapBox(&info_->font, static_cast<int>(codepoint), s, s, &b.x0, &b.y0, &b.x1, &b.y1);
    return b;
}

void Font::RenderGlyph(uint32_t codepoint, float px, uint8_t* dst, int width, int height, int stride) const {
    if (!info_ || width <= 0 || height <= 0) return;
    const float s = Scale(px);
    // dst must have room for height rows that start stride bytes apart.
    stbtt_MakeCodepointBitmap(&info_->font, dst, width, height, stride, s, s, static_cast<int>(codepoint));
}

namespace {

std::unique_ptr<Font> LoadSystemFont(const char* file) {
    // Debian/Ubuntu, then the other common layouts.
    static const char* const dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
                                       "/usr/share/fonts/dejavu/", "/usr/share/fonts/dejavu-sans-fonts/"};
    auto font = std::make_unique<Font>();
    for (const char* dir : dirs) {
        const std::string path = std::string(dir) + file;
        // Probing first keeps LoadFile from logging an error for each directory that lacks the
        // file.
        if (std::ifstream(path).good() && font->LoadFile(path)) return font;
    }
    // The unloaded font is still returned, so callers get a usable object and never null.
    Log::Error(std::string("Font: ") + file + " not found; text will be measured roughly and not drawn");
    return font;
}

}  // namespace

const Font& DefaultFont(bool bold) {
    // Function statics are initialised once, even with several threads. Both faces load on the
    // first call, whichever one is asked for.
    static const std::unique_ptr<Font> regular = LoadSystemFont("DejaVuSans.ttf");
    static const std::unique_ptr<Font> heavy = LoadSystemFont("DejaVuSans-Bold.ttf");
    return bold ? *heavy : *regular;
}
