/*
 * Turns a camera description into view and projection matrices, left-handed with clip depth from
 * -1 to 1 unless the description brings its own. ComputeCamera comes first: its result goes to
 * WorldToScreen and ComputeShadow, and its viewProj gives FrustumFromMatrix the planes that
 * SphereInFrustum tests. Nothing is kept between calls.
 */
#include "platform/render/gl/CameraMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

CameraMatrices ComputeCamera(const CameraDesc& c, glm::ivec2 drawable) {
    CameraMatrices m;
    const glm::vec2 size(std::max(drawable.x, 1), std::max(drawable.y, 1));
    m.viewportPx = {c.viewport.x * size.x, c.viewport.y * size.y, std::max(c.viewport.w * size.x, 1.0f),
                    std::max(c.viewport.h * size.y, 1.0f)};
    if (c.useMatrices) {
        m.view = c.view;
        m.projection = c.projection;
    } else {
        const glm::quat q = glm::normalize(c.rotation);
        const glm::vec3 fwd = q * glm::vec3(0, 0, 1);
        const glm::vec3 up = q * glm::vec3(0, 1, 0);
        m.view = glm::lookAtLH(c.position, c.position + fwd, up);
        // The clamps keep far beyond a positive near, since the projection divides by their
        // difference.
        const float nearPlane = std::max(c.nearPlane, 1e-4f);
        const float farPlane = std::max(c.farPlane, nearPlane * 1.01f);
        const float fov = glm::radians(std::clamp(c.fovYDegrees, 1.0f, 179.0f));
        m.projection = glm::perspectiveLH_NO(fov, m.viewportPx.w / m.viewportPx.h, nearPlane, farPlane);
    }
    m.viewProj = m.projection * m.view;
    // The inverse view holds the camera's axes and position in its columns, so supplied matrices
    // yield them too.
    const glm::mat4 inv = glm::inverse(m.view);
    m.position = glm::vec3(inv[3]);
    m.right = glm::normalize(glm::vec3(inv[0]));
    m.up = glm::normalize(glm::vec3(inv[1]));
    m.forward = glm::normalize(glm::vec3(inv[2]));
    return m;
}

glm::vec2 WorldToScreen(const CameraMatrices& cam, glm::vec3 world, bool* inFront) {
    const glm::vec4 clip = cam.viewProj * glm::vec4(world, 1.0f);
    if (inFront) *inFront = clip.w > 1e-6f;
    // A point behind the camera still gets a position, but a mirrored one, so callers need inFront
    // to reject it.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {cam.viewportPx.x + (ndc.x * 0.5f + 0.5f) * cam.viewportPx.w,
            cam.viewportPx.y + (ndc.y * 0.5f + 0.5f) * cam.viewportPx.h};
}

Frustum FrustumFromMatrix(const glm::mat4& m) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside while -w <= x <= w, which makes r3 + r0 and r3 - r0 the left and right
    // planes; y and z work the same way.
    Frustum f = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Unit normals make the plane test a world distance that can be compared with a radius.
    for (glm::vec4& p : f) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    return f;
}

bool SphereInFrustum(const Frustum& f, glm::vec3 c, float radius) {
    for (const glm::vec4& p : f) {
        // Only a sphere wholly behind one plane is rejected; one just outside a corner may pass,
        // which costs a draw but loses nothing visible.
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
    }
    return true;
}

ShadowMatrices ComputeShadow(const CameraMatrices& cam, const CameraDesc& desc, const LightDesc& light,
                             int mapSize) {
    ShadowMatrices s;
    // Bounding sphere of the frustum slice [near, shadowDistance]: its size does not change as
    // the camera turns, so the shadow resolution stays steady.
    const glm::mat4 invVP = glm::inverse(cam.viewProj);
    glm::vec3 corners[8];
    const float nearPlane = std::max(desc.nearPlane, 1e-4f);
    const float reach = std::max(light.shadowDistance, nearPlane + 0.1f);
    int k = 0;
    for (float y : {-1.0f, 1.0f}) {
        for (float x : {-1.0f, 1.0f}) {
            glm::vec4 a = invVP * glm::vec4(x, y, -1.0f, 1.0f);
            glm::vec4 b = invVP * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
            const glm::vec3 ray = pb - pa;
            // With near 0.1, far 100 and reach 20, this is 99.9 and t becomes 19.9 / 99.9, about
            // 0.2.
            const float along = glm::dot(ray, cam.forward);
            // Stretch the near corner's ray out to the shadow reach, or stop at the far plane.
            const float t = along > 1e-6f ? std::min(1.0f, (reach - nearPlane) / along) : 1.0f;
            corners[k++] = pa;
            corners[k++] = pa + ray * t;
        }
    }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounds up to quarter units: 7.3 becomes 7.5.
    radius = std::ceil(radius * 4.0f) / 4.0f;  // steady across tiny float changes

    glm::vec3 dir =
        glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
    // A near-vertical light would run parallel to +y and leave lookAtLH no sideways axis.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 basis = glm::lookAtLH(glm::vec3(0.0f), dir, up);

    const int size = std::max(mapSize, 16);
    s.halfExtent = radius;
    s.texelWorld = 2.0f * radius / static_cast<float>(size);
    glm::vec3 c = glm::vec3(basis * glm::vec4(centre, 1.0f));
    // Moves the centre in whole shadow texels, so shadow edges do not shimmer as the camera moves.
    c.x = std::floor(c.x / s.texelWorld) * s.texelWorld;
    c.y = std::floor(c.y / s.texelWorld) * s.texelWorld;
    // Casters up to a room's height behind the visible slice still throw shadows into it.
    const float behind = radius + 20.0f;
    s.depth = behind + radius;
    // Puts the centre at depth `behind`: for radius 7.5 that is 27.5 of 35, so the sphere spans 20
    // to 35.
    s.lightView = glm::translate(glm::mat4(1.0f), glm::vec3(-c.x, -c.y, -(c.z - behind))) * basis;
    const glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, s.depth);
    s.lightViewProj = proj * s.lightView;
    return s;
}
