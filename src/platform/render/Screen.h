#pragma once
// The size of the area the game draws into, in pixels. The render system keeps it current from
// its renderer (the window's drawable, or the headless renderer's fixed size), so cameras and
// game code can map between the world and the screen before and between frames.
#include <glm/vec2.hpp>

#include "platform/core/ProcessState.h"

class Screen {
public:
    static constexpr glm::ivec2 kStartSize{1280, 720};  // until a renderer tells
    static int width() { return S().size.x; }
    static int height() { return S().size.y; }
    static glm::ivec2 size() { return S().size; }
    // Sizes below one pixel (a minimised window) keep the last usable size.
    static void SetSize(glm::ivec2 pixels) {
        if (pixels.x > 0 && pixels.y > 0) S().size = pixels;
    }

private:
    struct State {
        glm::ivec2 size{kStartSize};
    };
    static State& S() { return ProcessState::Part<State>(); }
};
