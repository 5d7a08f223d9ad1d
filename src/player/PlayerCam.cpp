/*
 * Turns finger movement into a target yaw and clamped pitch, then eases the camera toward it while
 * the body takes the yaw at once. Update remembers for each finger where it was last and whether
 * it began on the UI, and hands the difference in pixels to Drag. After something else turns the
 * camera, ApplyCurrentRotation must run before the next drag, or the view heads back to the old
 * target.
 */
#include "player/PlayerCam.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "shell/Observer.h"
#include "shell/ObserverKey.h"
#include "shell/Prefs.h"

void PlayerCam::Start() {
    OnSensitivityChange();
    Observer::Instance().AddObserver(ObserverKey::SensitivityChange,
                                     {*this, &PlayerCam::OnSensitivityChange});
    subscribed_ = true;
}

void PlayerCam::OnDestroy() {
    if (!subscribed_) return;
    // At quit the bus may already be gone; never bring a new one to life just to leave it.
    if (Observer* bus = Observer::Existing())
        bus->RemoveObserver(ObserverKey::SensitivityChange, {*this, &PlayerCam::OnSensitivityChange});
    subscribed_ = false;
}

void PlayerCam::OnSensitivityChange() {
    // The added half keeps a setting of 0 from freezing the view; a setting of 0.5 gives a
    // sensitivity of 1.
    sensitivity = Prefs::SAVE_SETTING_SENSITIVITY() + 0.5f;
}

void PlayerCam::Update() {
    if (!IsActive) return;
    touchCount = Input::touchCount();
    const EventSystem* events = EventSystem::current();
    const float s = sensitivity * defaulSensitivityMultiple;
    for (int i = 0; i < touchCount; ++i) {
        const Touch touch = Input::GetTouch(i);
        const Vector3 pos(touch.position, 0);
        switch (touch.phase) {
            case TouchPhase::Began: {
                const bool overUI = events && events->IsPointerOverGameObject(touch.fingerId);
                touchOverUI[touch.fingerId] = overUI;
                if (!overUI) lastPos[touch.fingerId] = pos;
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                auto over = touchOverUI.find(touch.fingerId);
                // A finger with no recorded start is ignored, like one that began on the UI.
                if (over == touchOverUI.end() || over->second) break;
                Vector3& last = lastPos[touch.fingerId];
                if (touch.phase == TouchPhase::Moved) Drag(pos.x - last.x, s, pos.y - last.y, s);
                last = pos;
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                break;
        }
    }
}

void PlayerCam::Drag(float inputX, float sensitiveX, float inputY, float sensitiveY) {
    rotationX += inputX * sensitiveX;
    rotationY = std::clamp(rotationY + inputY * sensitiveY, minimumY, maximumY);
    // Pitch is negated because a positive turn about x looks down, while positive rotationY looks
    // up.
    const Quaternion target = quat::Euler(-rotationY, rotationX, 0);
    if (GameObject* cam = camFPS.get()) {
        Transform& t = cam->transform();
        // Share of the remaining turn covered now: 5 * 0.02 s gives 0.1. The cap stops a long
        // frame from overshooting.
        const float k = std::min(1.0f, rotationSpeed * Time::deltaTime());
        t.rotation(glm::slerp(t.rotation(), target, k));
    }
    if (GameObject* body = playerModel.get()) body->transform().localRotation(quat::Euler(0, rotationX, 0));
}

void PlayerCam::ApplyCurrentRotation() {
    GameObject* cam = camFPS.get();
    if (!cam) return;
    const Vector3 e = cam->transform().eulerAngles();
    // Euler angles come back in [0, 360); the pitch is wanted signed, and the yaw continuous with
    // the target so the next drag does not swing the long way round.
    const float pitch = e.x > 180.0f ? e.x - 360.0f : e.x;
    // With a target of 350 and a camera at 10, the difference is 20 and the target becomes 370.
    rotationX += DeltaAngle(rotationX, e.y);
    rotationY = -pitch;
}
