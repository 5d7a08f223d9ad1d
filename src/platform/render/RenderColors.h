#pragma once
// The engine's Color as the renderer's RGBA vector.
#include "platform/core/MathTypes.h"
#include "platform/render/gl/RenderTypes.h"

inline RenderColor ToRgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
