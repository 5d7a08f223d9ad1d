/*
 * Records the drawable's pixel size in Canvas, refreshes the list of root canvases and appends
 * each to the frame in that list's order.
 */
#include "platform/ui/UISystem.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiTree.h"

UISystem::UISystem() {
    // The list is a member so that its storage is reused from frame to frame.
    canvases_.reserve(16);
}

void UISystem::SetScreenSize(glm::ivec2 screenSize) {
    Canvas::SetScreenSize(screenSize);
}

void UISystem::AppendTo(RenderFrame& frame, glm::ivec2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return;  // minimised: nothing to draw into
    Canvas::SetScreenSize(screenSize);
    Canvas::SortedRootCanvases(canvases_);
    for (const Canvas* c : canvases_) uitree::AppendCanvas(*c, frame);
}
