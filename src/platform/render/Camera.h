#pragma once
// A camera: where the room is seen from. Its pose is its object's transform (looking along +z);
// the lens and the viewport are fields. Several cameras may be enabled at once (the player's view,
// a cut-scene camera): the frame is drawn from the one with the highest depth.
//
// Screen points are pixels from the bottom-left of the drawable (Screen::size()) with z the
// distance in front of the camera along its forward axis; viewport points are the same in 0..1
// of the camera's own viewport rect.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Ray.h"
#include "platform/render/gl/CameraMath.h"

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1};  // part of the screen drawn into, 0..1 from the bottom-left
    float depth = 0;        // higher draws on top; the highest enabled camera is the view
    Color backgroundColor{0.55f, 0.7f, 0.85f, 1.0f};

    // The enabled camera tagged "MainCamera", else the first enabled one; null when none is.
    static Camera* main();
    // The main camera's transform, or null when the scene has no camera.
    static Transform* mainTransform();
    // Screen pixels of a world point seen by the main camera; the point itself without a camera
    // (headless tools), so a caller always has somewhere to start an effect from.
    static Vector3 MainWorldToScreenPoint(const Vector3& world);
    // The camera the frame is drawn from: the enabled one of highest depth (earliest on a tie).
    static Camera* view();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras() { return registry(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // Starts on the near plane and runs through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The renderer's description of this camera, and its matrices for the current screen size.
    CameraDesc Describe() const;
    CameraMatrices Matrices() const { return ComputeCamera(Describe(), ScreenPixels()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Camera*>& registry();
    static glm::ivec2 ScreenPixels();
    Vector3 ViewportToScreen(const Vector3& v) const;
    bool registered_ = false;
};
