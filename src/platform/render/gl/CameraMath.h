#pragma once
// Camera and light matrices for a frame, shared by the GL renderer and by code that needs to
// know where a world point lands on screen (tools, UI markers).
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl/RenderFrame.h"

struct CameraMatrices {
    glm::mat4 view{1.0f}, projection{1.0f}, viewProj{1.0f};
    glm::vec3 position{0.0f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    Rect viewportPx;  // pixels in the drawable, bottom-left origin
};

CameraMatrices ComputeCamera(const CameraDesc& camera, glm::ivec2 drawable);

// Pixel position (bottom-left origin) of a world point, and whether it is in front of the camera.
glm::vec2 WorldToScreen(const CameraMatrices& cam, glm::vec3 world, bool* inFront = nullptr);

// Frustum planes (xyz normal pointing inwards, w distance) for sphere culling.
using Frustum = std::array<glm::vec4, 6>;
Frustum FrustumFromMatrix(const glm::mat4& viewProj);
bool SphereInFrustum(const Frustum& f, glm::vec3 center, float radius);

// The directional light's view for shadows: an orthographic box around the part of the view
// frustum within shadowDistance, snapped to shadow-map texels so shadows do not shimmer as the
// camera moves.
struct ShadowMatrices {
    glm::mat4 lightViewProj{1.0f};
    glm::mat4 lightView{1.0f};
    float halfExtent = 1.0f;   // half size of the box across, world units
    float depth = 1.0f;        // length of the box along the light
    float texelWorld = 0.01f;  // world size of one shadow-map texel
};
ShadowMatrices ComputeShadow(const CameraMatrices& cam, const CameraDesc& desc, const LightDesc& light,
                             int mapSize);
