#pragma once
// A half-line in world space: where a tap on the screen points into the room.
#include "platform/core/MathTypes.h"

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
