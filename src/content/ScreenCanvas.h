#pragma once
// The base of a screen drawn all in 2D: the main camera, which clears the screen to `clear` under
// the canvas, and the screen's canvas with a full-screen background from `top` down to `bottom`.
#include "platform/core/MathTypes.h"

class GameObject;
class Scene;

GameObject& BuildScreenCanvas(Scene& scene, const Color& clear, const Color& top, const Color& bottom);
