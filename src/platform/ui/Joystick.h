#pragma once
// An on-screen stick: a base image with a knob. A finger that presses the base drags the knob;
// the offset from the base's centre, as a fraction of the radius and at most 1 long, gives the
// horizontal and vertical axes. Inside the dead zone both read 0.
//
// Game code reaches joysticks by name: Joystick::GetAxis("movement", "Horizontal").
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

class RectTransform;

class Joystick : public Component, public IPointerHandler {
public:
    Joystick();
    ~Joystick() override;

    std::string joystickName = "Joystick";
    Ref<RectTransform> knob;  // child of the base, anchored at its centre
    float radius = 0;         // own units; 0 means half the base's smaller side
    float deadZone = 0.1f;    // fraction of the radius

    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    Vector2 direction() const { return axes_; }
    bool held() const { return finger_ >= 0; }
    // Back to rest, as if the finger were lifted; that finger moves it no more.
    void Release();

    // By name; unknown names or axes read 0 (with one log line).
    static float GetAxis(std::string_view name, std::string_view axis);
    static void Release(std::string_view name);
    static Joystick* Find(std::string_view name);

    void OnDisable() override { Release(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    void Follow(Vector2 screenPoint);
    static std::vector<Joystick*>& registry();
    static void WarnOnce(std::string message);

    Vector2 axes_{0, 0};
    int finger_ = -1;
};
