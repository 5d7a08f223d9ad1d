#pragma once
// The renderer's frame types for UI code, with conversions between the engine's Color and the
// renderer's RenderColor (a plain glm::vec4).
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

#include "platform/render/gl/RenderFrame.h"
#include "platform/render/gl/TextLayout.h"

inline RenderColor ToRenderColor(const Color& c, float alpha = 1.0f) {
    return {c.r, c.g, c.b, c.a * alpha};
}
inline Color MultiplyColor(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
