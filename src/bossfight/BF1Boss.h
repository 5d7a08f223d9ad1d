#pragma once
// The boss of the fight: the chapter's teacher, who walks in as herself, transforms into the boss
// model, takes 5 hit points from every damaging hit, uses a skill every 6 seconds (three club
// smashes, then a rocket salvo) and dies when her hit points run out.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "player/IFlameTarget.h"
#include "shell/ObjectType.h"

class AudioSource;
class Ball;
class BF1BossAnimation;
class BF1BossSkill;
class BF1Student;
class BossAnimation;
class Bullet;
class Collider;
class NavMeshAgent;
struct Collision;

class BF1Boss : public Component, public IFlameTarget {
public:
    static constexpr int kDamagePerHit = 5;
    static constexpr float kSkillInterval = 6.f;
    static constexpr float kTransformIdle = 4.f;
    static constexpr float kDeathTime = 3.f;
    static constexpr float kTurnTime = 0.5f;

    Ref<AudioSource> _audioSource;
    Ref<NavMeshAgent> _agent;
    Ref<BossAnimation> bossAnimNormal;     // the teacher as she walks in
    Ref<BF1BossAnimation> bossAnimChange;  // the boss model; hidden until the transformation
    Ref<GameObject> changeBossEffect;
    bool IsFighting = false;
    Ref<BF1BossSkill> bossSkill;
    Ref<GameObject> hitEffect;
    Ref<GameObject> lightningFx, fireFx, beeFx;
    std::function<void()> OnIdle2CompleteAction;
    int countSkill = 0;

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    void MoveTo(const Vector3& position);
    void ChangeBoss();
    void OnIdle2Complete();
    void BeAttacked() override;
    void OnHitBall(Ball* ball);
    void OnHitBullet(Bullet* bullet);
    void StartUseSkill();
    void AOE();
    void Smash();
    void PlayAudio(std::string_view name);
    void Die(std::function<void()> onDie);

    void ChangeBossObject();
    void OnHit(ObjectType type);
    void UseSkill();
    BF1Student* GetRandomStudentTarget();

    AudioSource* audioSource();
    NavMeshAgent* agent();

private:
    Routine IEUseSkill();
    Routine IEWaitArrive();
    Routine IEIdle2();
    void PayCoins(const Vector3& worldPoint, int money);

    std::vector<Vector3> targets_;  // the salvo's list, kept between salvos
};
