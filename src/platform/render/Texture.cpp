/*
 * Copies the pixels once their size is checked and uploads them when an id is first asked for,
 * storing the renderer's serial beside the id so that a renderer change leads to a new upload and
 * the destructor leaves a stale id alone.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

Texture::Texture(int width, int height, std::span<const uint8_t> rgba, bool smooth, std::string name)
    : smooth_(smooth), name_(std::move(name)) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Warning("Texture '" + name_ + "': " + std::to_string(rgba.size()) + " bytes do not make a " +
                     std::to_string(width) + "x" + std::to_string(height) + " RGBA image; left empty");
        return;
    }
    width_ = width;
    height_ = height;
    rgba_.assign(rgba.begin(), rgba.end());
}

Texture::~Texture() {
    RenderSystem* rs = RenderSystem::Current();
    if (id_ && rs && rs->rendererSerial() == serial_) rs->renderer().DestroyTexture(id_);
}

TextureId Texture::GpuId() {
    if (rgba_.empty()) return {};
    RenderSystem* rs = RenderSystem::Current();
    if (!rs) return {};
    // Renderer serials start at 1 and serial_ at 0, so the first call uploads.
    if (serial_ != rs->rendererSerial()) {
        serial_ = rs->rendererSerial();
        id_ = rs->renderer().CreateTexture(width_, height_, rgba_, smooth_);
    }
    return id_;
}
