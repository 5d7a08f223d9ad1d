#pragma once
// The camera the player looks through: the engine's main camera, else the first active object tagged
// "MainCamera". Used for the centre-of-screen look rays, the aim check of the path preview and the
// screen point coins fly from.
#include "platform/core/MathTypes.h"

class Transform;

namespace MainCamera {
// Null when the scene has no such camera.
Transform* transform();
// Screen pixels (bottom-left origin, z = distance in front) of a world point; the point itself
// when there is no Camera component to project with.
Vector3 WorldToScreenPoint(const Vector3& world);
}  // namespace MainCamera
