#pragma once
// A short shake of a camera: the punished player feels the slap. It moves the camera's position
// by a few centimetres that die away, taking back each frame's offset before laying the next,
// so whatever else moves or turns the camera keeps its own work. Deterministic (no draws from the
// game's random generator).
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class CameraShake : public Component {
public:
    static constexpr float kDuration = 0.35f;
    static constexpr float kAmplitude = 0.045f;  // metres at the start

    void Shake(float duration = kDuration, float amplitude = kAmplitude);
    void LateUpdate() override;
    void OnDisable() override;

    bool shaking() const { return left_ > 0; }
    const Vector3& offset() const { return applied_; }

private:
    void TakeBack();

    Vector3 applied_{0.f};
    float left_ = 0;
    float duration_ = kDuration;
    float amplitude_ = kAmplitude;
    float phase_ = 0;
};
