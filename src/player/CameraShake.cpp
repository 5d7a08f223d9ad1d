/*
 * Shake only arms the countdown; LateUpdate does the moving and records it in applied_, which
 * Shake leaves alone so that a restart mid-shake still has its last offset subtracted.
 */
#include "player/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

void CameraShake::Shake(float duration, float amplitude) {
    // The floor keeps LateUpdate's left_ / duration_ from dividing by zero.
    duration_ = std::max(duration, 0.01f);
    left_ = duration_;
    amplitude_ = amplitude;
    phase_ = 0;
}

void CameraShake::TakeBack() {
    if (applied_ == Vector3(0.f)) return;
    transform().position(transform().position() - applied_);
    applied_ = Vector3(0.f);
}

void CameraShake::LateUpdate() {
    TakeBack();
    if (left_ <= 0) return;
    const float dt = Time::deltaTime();
    left_ = std::max(0.f, left_ - dt);
    phase_ += dt;
    if (left_ <= 0) return;
    const float fall = left_ / duration_;
    // Squaring fades it fast: at half time fall is 0.5, so 0.045 becomes about 0.011.
    const float a = amplitude_ * fall * fall;
    // Three unrelated frequencies: a jolt that does not read as a wobble.
    const Vector3 d(std::sin(phase_ * 71.f), std::sin(phase_ * 93.f + 1.3f) * 0.8f,
                    std::sin(phase_ * 57.f + 2.1f) * 0.5f);
    applied_ = d * a;
    transform().position(transform().position() + applied_);
}

void CameraShake::OnDisable() {
    TakeBack();
    left_ = 0;
}
