#pragma once
// First-person look from the pupil's seat: finger drags turn the camera (yaw, clamped pitch,
// eased) and the pupil's body (yaw, at once). Drags that begin on the UI never turn the view.
// The sensitivity is the saved setting and follows "SensitivityChange".
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

class PlayerCam : public Component {
public:
    Ref<GameObject> playerModel;              // the pupil's body; may be absent
    Ref<GameObject> camFPS;                   // the camera object whose rotation is driven
    float sensitivity = 1;                    // replaced at start by the saved setting + 0.5
    float defaulSensitivityMultiple = 0.15f;  // degrees per pixel at sensitivity 1
    float minimumY = -60, maximumY = 60;      // pitch bounds, degrees
    float rotationX = 0;                      // target yaw, degrees
    float rotationY = 0;                      // target pitch, degrees; positive looks up
    std::unordered_map<int, bool> touchOverUI;
    std::unordered_map<int, Vector3> lastPos;
    int touchCount = 0;
    bool IsActive = true;
    float rotationSpeed = 5;  // easing rate per second

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Takes the target yaw and pitch from where the camera points now (after the teacher's attack
    // turned it).
    void ApplyCurrentRotation();
    void OnSensitivityChange();

    void Drag(float inputX, float sensitiveX, float inputY, float sensitiveY);

private:
    bool subscribed_ = false;
};
