#pragma once
// PNG and JPEG bytes from outside (an ad server) decoded to RGBA8, top row first. The format is
// checked from the bytes' signature, whatever the sender called it, and the size is read before
// any pixel is, so a small file that claims a huge picture is refused without allocating it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;  // why there is no picture, for the log

    bool ok() const { return width > 0 && height > 0; }
};

// "image/png", "image/jpeg", or empty for anything else.
std::string_view SniffImageType(std::string_view bytes);

DecodedImage DecodeImage(std::string_view bytes, int maxSide = 4096);
