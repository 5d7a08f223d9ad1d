/*
 * Launch starts a one-second path tween that drives the rest: each update spins the missile and
 * completion calls Explode. The blast hits the fighters in reach, and the rocket goes back to its
 * pool a second later. Since the object is reused, Launch must undo what the last explosion left,
 * such as the hidden missile.
 */
#include "bossfight/Rocket.h"

#include "bossfight/BF1Student.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "player/Effects.h"
#include "shell/SoundManager.h"

AudioSource* Rocket::audioSource() {
    if (!_audioSource) {
        _audioSource = GetComponent<AudioSource>();
        if (!_audioSource) _audioSource = &gameObject().AddComponent<AudioSource>();
    }
    return _audioSource.get();
}

void Rocket::Awake() {
    struck_.reserve(16);
}

void Rocket::Launch(const Vector3& target) {
    if (GameObject* m = missle.get()) {
        m->SetActive(true);
        m->transform().localEulerAngles({0, 0, 0});
    }
    spinRate_ = kTurnsPerSecond * 360.f;
    const Vector3 from = transform().position();
    path_[0] = from;
    // The middle point is lifted 0.1 above halfway: from height 2 to height 0 the curve passes
    // through 1.1.
    path_[1] = (from + target) * 0.5f + vec::up * kArcLift;
    path_[2] = target;
    const Ref<Rocket> self(this);
    Tweens::Path(transform(), std::span<const Vector3>(path_, 3), kFlightTime, PathType::CatmullRom, 10)
        .OnUpdate([self] {
            if (Rocket* r = self.get()) r->Spin();
        })
        .OnComplete([self] {
            if (Rocket* r = self.get()) r->Explode();
        });
}

void Rocket::Spin() {
    GameObject* m = missle.get();
    if (!m) return;
    Transform& t = m->transform();
    // Scaling by the frame time keeps the rate even: 5 turns are 1800 degrees a second, so a 0.02
    // s frame turns it 36 degrees. Multiplying on the right spins it about its own forward axis.
    t.localRotation(t.localRotation() * quat::AngleAxis(spinRate_ * Time::deltaTime(), vec::forward));
}

void Rocket::Explode() {
    SoundManager::Instance().PlayHaptic(HapticPreset::SoftImpact);
    PlayAudio("hit_aoe");
    if (GameObject* m = missle.get()) m->SetActive(false);
    Effects::Play(explosionEffect);
    struck_.clear();
    // The query fills a buffer kept between flights and cleared just before, so the last blast's
    // colliders are not hit again.
    Physics::OverlapSphere(transform().position(), blastRadius, struck_);
    // Collect first: a hit may knock a fighter out and change what the query would see.
    for (Collider* c : struck_) {
        GameObject& go = c->gameObject();
        if (!go.CompareTag("Student")) continue;
        if (BF1Student* fighter = go.GetComponent<BF1Student>()) fighter->Hit();
    }
    // The wait leaves time for the blast sound, which plays from a source on this same object.
    AutoReturnToPool(kReturnTime);
}

void Rocket::PlayAudio(std::string_view name) {
    AudioClipPtr clip = SoundManager::Instance().GetAudio(name);
    if (!clip) return;
    AudioSource* source = audioSource();
    source->mute(SoundManager::IsFxMuted());
    source->PlayOneShot(clip);
}
