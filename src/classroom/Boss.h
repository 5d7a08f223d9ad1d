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
class TeacherFeedback;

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
    // The flash, the "+N" and the punished view's jolt; may be absent.
    Ref<TeacherFeedback> feedback;

    // Checks her wiring once (CheckWiring), then starts the lesson.
    void Start() override;
    void Update() override;
    // Thrown objects strike her body; bullets enter it. Only these pay the player coins.
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    // A hit by a thrown object, or by one used in place (the diaper, the fire box).
    void OnHitBall(Ball* ball);
    void OnHitBullet(Bullet* bullet);

    // The class sits down: she sits too, unless a special object keeps her busy or she is slapping.
    void Sit();

    // Called by her own movement and animation events, which run only when her wiring is complete.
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
    // The one hit path of balls and bullets: counts the hit unless she is immune or the object
    // already counted; true when it counted.
    template <class Thrown>
    bool CountHit(Thrown* object);
    // A contact of her body: the hit, then the player's coins from where it struck.
    template <class Thrown>
    void OnContact(Thrown* object, const Vector3& worldPoint);
    void PayCoins(Student* owner, const Vector3& worldPoint, int money);

    // Her state machine, movement, animation driver and agent are checked once, at start. A
    // teacher missing one logs it and only counts hits: she neither teaches, walks nor punishes.
    bool CheckWiring();
    void OnHit(ObjectType type);
    void OnHitRegular();
    void OnHitSpecial(ObjectType type);
    void Slap();
    void AfterAttack();
    Player* TargetPlayer() const;
    void RestorePlayerView();
    void TurnToLookAt(const Vector3& point, std::function<void()> then);

    Ref<AudioSource> _audioSource;
    bool wired_ = false;  // set at start when her wiring is complete
};
