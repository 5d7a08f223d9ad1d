#pragma once
// One rocket of the boss's salvo: it flies on a curve from where its pool hands it out to its
// target, spinning, then explodes and hurts every fighter within its blast.
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "player/ItemPool.h"

class AudioSource;
class Collider;

class Rocket : public ItemPool {
public:
    static constexpr float kFlightTime = 1.f;
    static constexpr float kArcLift = 0.1f;
    static constexpr float kTurnsPerSecond = 5.f;
    static constexpr float kReturnTime = 1.f;

    Ref<AudioSource> _audioSource;
    Ref<GameObject> explosionEffect;
    Ref<GameObject> missle;
    float blastRadius = 0.25f;  // reaches any collider that comes this close to the rocket

    void Awake() override;
    void Launch(const Vector3& target);
    void Explode();
    void PlayAudio(std::string_view name);
    AudioSource* audioSource();

private:
    void Spin();

    float spinRate_ = 0;  // degrees per second during a flight
    Vector3 path_[3];
    std::vector<Collider*> struck_;
};
