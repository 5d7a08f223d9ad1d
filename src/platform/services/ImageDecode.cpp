/*
 * Turns encoded picture bytes into an RGBA buffer through a chain of checks, cheapest first:
 * signature, byte count, header dimensions, then the full decode. A failed check returns early
 * with error set and width and height still 0, so ok() is false. The buffer stb_image allocates is
 * copied into the result and freed here.
 */
#include "platform/services/ImageDecode.h"

// A copy of its own, static to this file, with JPEG as well as PNG.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

std::string_view SniffImageType(std::string_view b) {
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return "image/png";
    if (b.size() >= 3 && b.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) return "image/jpeg";
    return {};
}

DecodedImage DecodeImage(std::string_view bytes, int maxSide) {
    DecodedImage out;
    if (SniffImageType(bytes).empty()) {
        out.error = "not a PNG or JPEG file";
        return out;
    }
    // 64 MiB is 67108864, well inside int, so the narrowing to len below cannot overflow.
    if (bytes.size() > 64u * 1024 * 1024) {
        out.error = "the file is too large";
        return out;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &n)) {
        out.error = std::string("unreadable picture (") + stbi_failure_reason() + ")";
        return out;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        out.error = "the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", more than " +
                    std::to_string(maxSide) + " on a side";
        return out;
    }
    // The last argument asks for four channels whatever the source has; n only receives the file's
    // own count, so the buffer holds w * h * 4 bytes.
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &n, 4);
    if (!pixels) {
        out.error = std::string("unreadable picture (") + stbi_failure_reason() + ")";
        return out;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return out;
}
