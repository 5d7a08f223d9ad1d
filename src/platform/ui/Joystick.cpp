/*
 * Turns one finger's position over the base into axes of at most length 1, which game code reads
 * through a registry searched by name. A press claims the stick by storing its finger id, drags
 * from that finger update the axes and the knob, and its lift resets both. Disabling the object
 * resets them too.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

// Registered from construction, not from Awake: a joystick hidden at scene start (its object
// inactive) must still answer by name.
Joystick::Joystick() {
    registry().push_back(this);
}

Joystick::~Joystick() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Joystick*>& Joystick::registry() {
    static std::vector<Joystick*> r;
    return r;
}

void Joystick::WarnOnce(std::string message) {
    static std::vector<std::string> said;
    // Callers may ask every frame, so a repeat of the same text is dropped.
    if (std::find(said.begin(), said.end(), message) != said.end()) return;
    Log::Warning(message);
    said.push_back(std::move(message));
}

Joystick* Joystick::Find(std::string_view name) {
    // When two share a name, the one constructed first answers.
    for (Joystick* j : registry())
        if (!j->isDestroying() && j->joystickName == name) return j;
    return nullptr;
}

float Joystick::GetAxis(std::string_view name, std::string_view axis) {
    const Joystick* j = Find(name);
    if (!j) {
        WarnOnce("Joystick: none named '" + std::string(name) + "'; its axes read 0");
        return 0;
    }
    if (axis == "Horizontal") return j->axes_.x;
    if (axis == "Vertical") return j->axes_.y;
    WarnOnce("Joystick: unknown axis '" + std::string(axis) + "'; it reads 0");
    return 0;
}

void Joystick::Release(std::string_view name) {
    if (Joystick* j = Find(name)) {
        j->Release();
    } else {
        WarnOnce("Joystick: none named '" + std::string(name) + "' to release");
    }
}

void Joystick::Release() {
    // With -1 stored, later drags from the finger that was holding it no longer match.
    finger_ = -1;
    axes_ = {0, 0};
    if (RectTransform* k = knob.get()) k->anchoredPosition({0, 0});
}

void Joystick::Follow(Vector2 p) {
    const auto* base = gameObject().GetComponent<RectTransform>();
    Vector2 local;
    if (!base || !base->ScreenPointToLocalPoint(p, local)) return;
    const Rect r = base->rect();
    const float rad = radius > 0 ? radius : 0.5f * std::min(r.w, r.h);
    // Written this way round so that a NaN radius is turned away as well as zero.
    if (!(rad > 0)) return;
    Vector2 v = (local - r.center()) / rad;
    const float len = glm::length(v);
    // Past the rim only the direction counts: with a radius of 50, a finger 80 to the right gives
    // 1.6, cut to 1.
    if (len > 1) v /= len;
    axes_ = glm::length(v) < deadZone ? Vector2(0, 0) : v;
    if (RectTransform* k = knob.get())
        k->anchoredPosition(v * rad);  // the knob follows even in the dead zone
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (finger_ >= 0) return;  // already held by another finger
    finger_ = e.fingerId;
    Follow(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.fingerId == finger_) Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.fingerId == finger_) Release();
}
