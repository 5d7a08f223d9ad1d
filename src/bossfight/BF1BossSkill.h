#pragma once
// The boss's two skills. The club smash: the club appears at her hand, grows, flies to a fighter's
// spot and swings down; it hurts whoever it touches on the way. The rocket salvo: one rocket per
// fighter, each announced by a danger marker on the floor, flies on a curve to where that fighter
// stood and explodes, hurting everyone within its blast.
//
// Distances are the scene's: the defaults are those of a room a fifth of the classroom's size, and
// the classroom's scene sets its own.
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

class BF1Boss;
class BF1BossSkillObject;
class ItemPoolManager;

class BF1BossSkill : public Component {
public:
    static constexpr float kClubTime = 0.5f;  // growth and flight, then the swing
    static constexpr float kSwingAngle = 93.f;
    static constexpr float kPutAwayTime = 1.f;
    static constexpr float kRocketGap = 0.05f;
    static constexpr float kRocketDelay = 0.5f;
    static constexpr float kMarkerTime = 3.f;
    static constexpr float kMarkerLift = 0.005f;

    Ref<BF1BossSkillObject> gay;  // the club
    Ref<GameObject> gayEffect;    // its impact; an audio source on it holds the impact sound
    Ref<ItemPoolManager> rocketPool;
    Ref<ItemPoolManager> dangerPool;
    Ref<BF1Boss> boss;
    // What grows: the club itself unless the scene names a part of it (a club whose trigger is
    // sized for its full length keeps its collider out of the growth).
    Ref<Transform> clubModel;

    // The club's place in her hand, its full size, and where it lands relative to the target.
    Vector3 clubLocalPosition{0, 0.16f, 0.06f};
    float clubGrownScale = 4.f;
    float smashHeight = -0.1f;
    float smashMaxZ = 0.5f;
    float smashForward = 0.64f;

    void Awake() override;

    void DoSkill1(const Vector3& target);
    void DoSkill2(std::span<const Vector3> targets);
    Routine IEDoSkill2();  // over the targets DoSkill2 copied in

    // Where the club lands for a target: its height and its z past the cap are not used.
    Vector3 SmashPoint(const Vector3& target) const;

    void SpawnGay();
    void SmashGay();
    void DeactiveGay();
    void SpawnDanger(const Vector3& target);
    void SpawnRocket(const Vector3& target);

private:
    Routine IEPutAway();
    Routine IERocket(Vector3 target);

    std::vector<Vector3> targets_;
};
