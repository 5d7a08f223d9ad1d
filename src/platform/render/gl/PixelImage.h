#pragma once
// RGBA8 images in memory, top row first, and their PNG files.
#include <cstdint>
#include <string>
#include <vector>

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// GL reads rows bottom-up; images and files are top-down.
void FlipRows(std::vector<uint8_t>& rgba, int width, int height);
bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height);
// False (and a log line) when the file is missing or not an image.
bool ReadPng(const std::string& path, PixelImage& out);
