#pragma once
// The size of the area the game draws into, in pixels. The render system keeps it current from
// its renderer (the window's drawable, or the headless renderer's fixed size), so cameras and
// game code can map between the world and the screen before and between frames.
#include <glm/vec2.hpp>

class Screen {
public:
    static constexpr glm::ivec2 kStartSize{1280, 720};  // until a renderer tells
    static int width() { return size_.x; }
    static int height() { return size_.y; }
    static glm::ivec2 size() { return size_; }
    // Sizes below one pixel (a minimised window) keep the last usable size.
    static void SetSize(glm::ivec2 pixels) {
        if (pixels.x > 0 && pixels.y > 0) size_ = pixels;
    }

private:
    static inline glm::ivec2 size_{kStartSize};
};
