#pragma once
// The teacher's side that meets the rest of the game: thrown objects and bullets strike it, it
// decides whether a hit counts, adds the anger points, pays the player's coins, plays her voice and
// the hit effects, moves the state machine on, and carries out the punishment of a caught pupil.
//
// Effects are objects of their own (player/Effects.h): showing one activates it, playing a one-shot
// restarts it.
#include <functional>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "shell/ObjectType.h"

class Ball;
class Bullet;
class BossBehaviour;
class BossMovement;
class Collider;
struct Collision;
class Player;
class Student;

class Boss : public Component {
public:
    static constexpr int kPlayerPunishPoint = 25;
    static constexpr int kStudentPunishPoint = 15;
    static constexpr float kAttackTurnTime = 0.5f;
    static constexpr float kLookOffset = 0.15f;  // she looks just below the pupil, the player just above her

    Ref<BossBehaviour> bossBehaviour;
    Ref<BossMovement> bossMovement;
    Ref<Transform> model;                        // a bullet that strikes her sticks in it
    Ref<GameObject> lightningFx, fireFx, beeFx;  // shown by the electric gun, fire box and bee hive
    Ref<GameObject> angryFx, fireAngryFx;        // switched by the state machine
    Ref<GameObject> hitFx;                       // played on every accepted hit
    bool IsImmortal = false;                     // hits are ignored entirely while set
    // How far above her position the punished player's camera looks. Models whose origin is at
    // their feet set their face height here, so the player sees the slap coming.
    float punishViewHeight = kLookOffset;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    // A hit by a thrown object, or by one used in place (the diaper, the fire box).
    void OnHitBall(Ball* ball);
    void OnHitBullet(Bullet* bullet);

    // The class sits down: she sits too, unless a special object keeps her busy or she is slapping.
    void Sit();
    // She has reached the caught pupil (movement's target); immune until the slap's clip ends.
    void Attack();
    // Animation events of her two attack clips.
    void OnAttackComplete();
    void OnAttack2Complete();
    // The panic or the vomiting is over.
    void OnHitSpecialComplete();

    // Her own voice channel: a one-shot over whatever plays, or the loop (replacing the last one).
    void PlayAudio(std::string_view audio, bool isLoop = false);
    void StopAudio();
    AudioSource* audioSource();

private:
    void OnHit(ObjectType type);
    void OnHitRegular();
    void OnHitSpecial(ObjectType type);
    void Slap();
    void AfterAttack();
    Player* TargetPlayer() const;
    void RestorePlayerView();
    void TurnToLookAt(const Vector3& point, std::function<void()> then);
    void PayCoins(Student* owner, const Vector3& worldPoint, int money);

    Ref<AudioSource> _audioSource;
};
