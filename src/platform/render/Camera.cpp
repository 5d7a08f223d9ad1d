/*
 * Chooses the active camera and converts between world, screen and viewport points. Cameras enter
 * a static registry in OnEnable and leave it in OnDisable; main() and view() walk that list. The
 * conversions build their matrices anew from Describe() and the screen size, so a changed pose,
 * lens or window counts from the next call. Viewport points on their way to a ray or a world point
 * become screen pixels first and then share that path.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

std::vector<Camera*>& Camera::registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

glm::ivec2 Camera::ScreenPixels() {
    return Screen::size();
}

void Camera::OnEnable() {
    if (registered_) return;
    registry().push_back(this);
    registered_ = true;
}

void Camera::OnDisable() {
    if (!registered_) return;
    // Kept in enabling order: "the first enabled camera" must not change when another one goes.
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    registered_ = false;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : registry()) {
        if (!c->isActiveAndEnabled() || c->isDestroying()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::view() {
    Camera* best = nullptr;
    for (Camera* c : registry()) {
        if (!c->isActiveAndEnabled() || c->isDestroying()) continue;
        // Strictly greater, so the earliest enabled wins a tie: depths 0, 5, 5 give the second
        // camera.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

CameraDesc Camera::Describe() const {
    CameraDesc d;
    const Transform& t = transform();
    d.position = t.position();
    d.rotation = t.rotation();
    d.fovYDegrees = fieldOfView;
    d.nearPlane = nearClipPlane;
    d.farPlane = farClipPlane;
    d.viewport = rect;
    return d;
}

int Camera::pixelWidth() const {
    // At least one pixel, so aspect() never divides by zero on a minimised window or an empty
    // rect.
    return std::max(1, static_cast<int>(std::lround(rect.w * static_cast<float>(ScreenPixels().x))));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(rect.h * static_cast<float>(ScreenPixels().y))));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const CameraMatrices m = Matrices();
    const glm::vec2 px = WorldToScreen(m, world);
    // The depth is signed: a point behind the camera gets a negative z, which callers can test
    // before using x and y.
    return {px.x, px.y, glm::dot(world - m.position, m.forward)};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const CameraMatrices m = Matrices();
    const glm::vec2 px = WorldToScreen(m, world);
    const Rect& vp = m.viewportPx;
    return {(px.x - vp.x) / vp.w, (px.y - vp.y) / vp.h, glm::dot(world - m.position, m.forward)};
}

Vector3 Camera::ViewportToScreen(const Vector3& v) const {
    const glm::vec2 s(ScreenPixels());
    // With rect.x and rect.w both 0.5 on a 1920 pixel wide screen, v.x = 0.5 gives 0.75 * 1920 =
    // 1440. The depth in z passes through unchanged.
    return {(rect.x + v.x * rect.w) * s.x, (rect.y + v.y * rect.h) * s.y, v.z};
}

namespace {
Ray RayThrough(const CameraMatrices& m, float nearPlane, const Vector3& screen) {
    const Rect& vp = m.viewportPx;
    // Pixels to -1..1 within the viewport: x = 600 in one 800 wide starting at 0 gives 0.5.
    const glm::vec2 ndc((screen.x - vp.x) / vp.w * 2.0f - 1.0f, (screen.y - vp.y) / vp.h * 2.0f - 1.0f);
    // Through the far plane from the eye: the direction does not depend on near-plane precision.
    const glm::vec4 far = glm::inverse(m.viewProj) * glm::vec4(ndc, 1.0f, 1.0f);
    Vector3 dir = Vector3(far) / far.w - m.position;
    const float len = glm::length(dir);
    dir = len > 1e-12f ? dir / len : m.forward;
    const float along = std::max(glm::dot(dir, m.forward), 1e-6f);
    // The near distance is measured along the forward axis, so a slanted ray must go further to
    // reach that plane: near 0.3 with a cosine of 0.5 starts 0.6 along the ray.
    return {m.position + dir * (std::max(nearPlane, 1e-4f) / along), dir};
}
}  // namespace

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return RayThrough(Matrices(), nearClipPlane, screen);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    return ScreenPointToRay(ViewportToScreen(viewport));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const CameraMatrices m = Matrices();
    const Ray r = RayThrough(m, nearClipPlane, screen);
    const float along = std::max(glm::dot(r.direction, m.forward), 1e-6f);
    // screen.z is a depth along the forward axis, not a length along the ray; dividing by the
    // cosine makes this the inverse of WorldToScreenPoint.
    return m.position + r.direction * (screen.z / along);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return ScreenToWorldPoint(ViewportToScreen(viewport));
}

Transform* Camera::mainTransform() {
    Camera* c = main();
    return c ? &c->transform() : nullptr;
}

Vector3 Camera::MainWorldToScreenPoint(const Vector3& world) {
    const Camera* c = main();
    return c ? c->WorldToScreenPoint(world) : world;
}
