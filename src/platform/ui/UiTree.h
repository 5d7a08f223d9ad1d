#pragma once
// Walks of the UI trees shared by drawing and touch routing. Both go canvas by canvas in sorting
// order and through each canvas's objects in hierarchy order (parents under their children, earlier
// siblings under later ones), laying elements out on the way down.
#include <vector>

#include "platform/ui/UiRender.h"

class Canvas;
class GameObject;

namespace uitree {

// Appends every visible graphic of the canvas to the frame.
void AppendCanvas(const Canvas& canvas, RenderFrame& frame);

// The topmost object under the point that takes touches (a raycast-target graphic or the
// tutorial dimming), or null. `scratch` holds the sorted canvases between calls.
GameObject* Raycast(Vector2 screenPoint, std::vector<Canvas*>& scratch);

}  // namespace uitree
