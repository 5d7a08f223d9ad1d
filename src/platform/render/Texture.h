#pragma once
// A texture asset: RGBA8 pixels kept on the CPU and uploaded to the current renderer on first
// use (again after a renderer change). Sprites and UI images share them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/gl/RenderTypes.h"

class Texture {
public:
    // Rows top first, tightly packed. A size that does not match the pixels gives an empty texture
    // (and a log line): it draws as if it had no texture.
    Texture(int width, int height, std::span<const uint8_t> rgba, bool smooth = true, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height, std::span<const uint8_t> rgba,
                                           bool smooth = true, std::string name = {}) {
        return std::make_shared<Texture>(width, height, rgba, smooth, std::move(name));
    }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

    TextureId GpuId();

private:
    int width_ = 0, height_ = 0;
    bool smooth_ = true;
    std::vector<uint8_t> rgba_;
    std::string name_;
    TextureId id_;
    uint32_t serial_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;
