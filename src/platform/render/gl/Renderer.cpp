/*
 * Saves the last frame by handing the pixels from the backend's ReadPixels to WritePng; both use
 * top-row-first RGBA8, so no flip is needed.
 */
#include "platform/render/gl/Renderer.h"

#include "platform/core/Log.h"
#include "platform/render/gl/PixelImage.h"

bool Renderer::SavePng(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Error("Screenshot: no frame to save to " + path);
        return false;
    }
    if (!WritePng(path, rgba.data(), w, h)) return false;
    Log::Info("Screenshot: wrote " + path);
    return true;
}
