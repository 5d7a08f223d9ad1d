/*
 * Flips, writes and reads RGBA8 images through the stb libraries, whose code is compiled in here
 * as static functions. The stb macros have to stand before their includes to take effect.
 */
#include "platform/render/gl/PixelImage.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

// Swaps row y with row height - 1 - y in place. The loop stops at the middle, since going on would
// swap the rows back: with height 5, rows 0 and 1 trade places with 4 and 3, and row 2 stays. A
// buffer too short for the size is left untouched.
void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 4;
    if (rgba.size() < stride * height) return;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(rgba.begin() + y * stride, rgba.begin() + (y + 1) * stride,
                         rgba.begin() + (height - 1 - y) * stride);
    }
}

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        Log::Error("PNG: nothing to write to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        Log::Error("PNG: cannot write " + path);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, PixelImage& out) {
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, so the size copied below is right for RGB or
    // grey files too; n receives the file's own channel count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("PNG: cannot read " + path + " (" + stbi_failure_reason() + ")");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}
