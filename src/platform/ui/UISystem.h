#pragma once
// Draws the UI: every frame, the active root canvases in sorting order and their elements in
// hierarchy order become UiDraw quads and texts appended to the frame (text bytes go into
// RenderFrame::uiText). Nothing is allocated once the frame's buffers have grown to fit.
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Engine.h"

class Canvas;
struct RenderFrame;

class UISystem : public EngineSystem {
public:
    UISystem();

    // Lays out and appends the UI for a drawable of `screenSize` pixels.
    void AppendTo(RenderFrame& frame, glm::ivec2 screenSize);
    // The drawable size touches are routed against before the first AppendTo.
    void SetScreenSize(glm::ivec2 screenSize);

private:
    std::vector<Canvas*> canvases_;
};
