/*
 * Builds a complete boss-fight room in one call. Build makes the classroom, the boss, the pupils,
 * the player and the things to throw, then the HUD, and finally joins them through pointers,
 * button listeners and popup callbacks. The helpers in the anonymous namespace each make one group
 * of objects and hand back just the parts that Build wires up later. Order matters: the HUD is
 * made from the names and ids gathered while the pupils are created, the player, cut scene and
 * game manager then need the HUD's widgets, and the particle buffers come last so that the effects
 * made before them are covered.
 */
#include "content/BossFightScene.h"

#include <string>
#include <vector>

#include "bossfight/BF1Boss.h"
#include "bossfight/BF1BossAnimation.h"
#include "bossfight/BF1BossHand.h"
#include "bossfight/BF1BossSkill.h"
#include "bossfight/BF1BossSkillObject.h"
#include "bossfight/BF1CutScene.h"
#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1HoldObject.h"
#include "bossfight/BF1Player.h"
#include "bossfight/BF1Student.h"
#include "bossfight/BF1UI.h"
#include "bossfight/DropObject.h"
#include "bossfight/Rocket.h"
#include "classroom/BossAnimation.h"
#include "classroom/GameManager.h"
#include "classroom/UIManager.h"
#include "bossfight/FightMusic.h"
#include "content/AgentWalkDriver.h"
#include "content/BossFightClips.h"
#include "content/BossFightHud.h"
#include "content/ChapterLook.h"
#include "content/Classroom.h"
#include "content/EffectFactory.h"
#include "content/FightAutoPlayer.h"
#include "content/FighterKeys.h"
#include "content/GameScenes.h"
#include "content/HumanoidRig.h"
#include "content/MeshKit.h"
#include "content/Pupils.h"
#include "content/Teacher.h"
#include "content/Throwables.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenTransition.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Joystick.h"
#include "player/ItemPoolManager.h"
#include "player/OutlineA.h"
#include "player/PlayerCam.h"
#include "player/Projection.h"
#include "player/SpecialItem.h"
#include "screens/PopupFailed.h"
#include "shell/GameLayers.h"

namespace {

// The fight's floor: the boss stands before the board, the fighters roam the cleared room.
const Vector3 kBossStart{-1.6f, 0, 2.15f};
// Where the cut scene is told to bring her, through the BossPos marker; she is created at
// kBossStart, 2.1 m to the side. It lies beyond kRoamMaxZ, so the pupils' roaming area ends 0.45 m
// in front of this point.
const Vector3 kBossPos{0.5f, 0, 1.75f};
const Vector3 kPlayerStart{0, 0, -2.2f};
// Copied into each pupil's limits. The spawn points in MakePupil and the entries in
// MakeLooseObjects lie inside this rectangle, so check both when shrinking it.
constexpr float kRoamMinX = -2.3f, kRoamMaxX = 2.3f, kRoamMinZ = -3.0f, kRoamMaxZ = 1.3f;
// Applied to the grown body alone; the body she walks in with keeps the scale of the chapter's
// look.
constexpr float kBossScale = 1.45f;
// A marker covers where standing hurts: the rocket's blast and the half of a fighter's body.
constexpr float kDangerRadius = 0.5f;
constexpr float kClubLength = 0.55f;  // at scale 1; grown 2.6 times it reaches 1.43 m
// Feeds the skill's final scale, the trigger's size, the smash reach and the place of the impact
// effect, so these stay in step when it changes.
constexpr float kClubGrown = 2.6f;
// Measured from the feet; the player's capsule is 1.2 m tall, so the eyes sit 10 cm below its top.
constexpr float kEyeHeight = 1.1f;
// Tweens alive at once at the fight's busiest (popups, HUD, rockets, flying coins), with room to
// spare: the pool is made this large up front so no tween slot is added mid-fight.
constexpr size_t kFightTweens = 256;
constexpr float kObjectMass = 0.5f;  // every loose object: the preview ball's mass, so its arc is theirs

// Adjusts a preset after it is made. Particles start between 60% and 100% of size, so 0.12 gives
// 0.072 to 0.12. A rate of 0 keeps the preset's own emission, while the particle cap is always
// replaced. An object without a ParticleSystem is left as it is.
void Tune(GameObject& fx, float size, int rate, int maxParticles) {
    if (ParticleSystem* p = fx.GetComponent<ParticleSystem>()) {
        p->startSize = {size * 0.6f, size};
        if (rate > 0) p->rateOverTime = static_cast<float>(rate);
        p->maxParticles = maxParticles;
    }
}

// ---- The boss -------------------------------------------------------------------------------

MeshPtr ClubMesh() {
    MeshKit k;
    // The club's origin is the butt of the handle and it extends along +y, so scaling the model
    // pushes the tip away from the grip. The handle covers 0 to 0.33 and the head 0.33 to 0.55,
    // which is why the two cylinders are centred at 30% and 80% of the length.
    k.Cylinder({0, kClubLength * 0.3f, 0}, 0.025f, kClubLength * 0.6f, Color(0.45f, 0.28f, 0.15f), 8)
        .Cylinder({0, kClubLength * 0.8f, 0}, 0.07f, kClubLength * 0.4f, Color(0.55f, 0.34f, 0.18f), 10)
        .Sphere({0, kClubLength, 0}, 0.075f, Color(0.5f, 0.3f, 0.16f), 10, 6);
    // Six spikes around the head, with i used directly as an angle in radians, so neighbours are
    // about 57 degrees apart and the gap between the last and the first is wider. i % 3 staggers
    // them over three heights 3 cm apart. The rotation tips each cone roughly outward: at i = 0 it
    // is -90 degrees about z, which lays the cone along +x.
    for (int i = 0; i < 6; ++i)
        k.Cone(
            {0.07f * std::cos(static_cast<float>(i)), kClubLength * 0.75f + 0.03f * static_cast<float>(i % 3),
             0.07f * std::sin(static_cast<float>(i))},
            0.018f, 0.05f, Color(0.85f, 0.85f, 0.8f), 6,
            {90.f * std::sin(static_cast<float>(i)), 0, -90.f * std::cos(static_cast<float>(i))});
    return k.Build("BossClub");
}

MeshPtr RocketMesh() {
    MeshKit k;
    // The rocket is modelled along z with its nose at +z, hence the 90 degree turns. The body ends
    // at 0.16 and the nose cone, centred at 0.22 and 0.12 long, starts there; the two crossed
    // boxes are the tail fins.
    k.Cylinder({0, 0, 0}, 0.06f, 0.32f, Color(0.85f, 0.85f, 0.9f), 10, {90, 0, 0})
        .Cone({0, 0, 0.22f}, 0.06f, 0.12f, Color(0.9f, 0.2f, 0.15f), 10, {90, 0, 0})
        .Box({0, 0, -0.14f}, {0.2f, 0.02f, 0.08f}, Color(0.9f, 0.2f, 0.15f))
        .Box({0, 0, -0.14f}, {0.02f, 0.2f, 0.08f}, Color(0.9f, 0.2f, 0.15f));
    return k.Build("BossRocket");
}

MeshPtr DangerMesh(float radius) {
    MeshKit k;
    // Discs stacked like a target, each smaller one 2 mm higher than the one below. Without that
    // step their top faces would share a plane and flicker. For a radius of 0.5 the rings are 0.5,
    // 0.375, 0.25 and 0.1.
    k.Cylinder({0, 0.004f, 0}, radius, 0.008f, Color(0.95f, 0.12f, 0.1f), 24)
        .Cylinder({0, 0.006f, 0}, radius * 0.75f, 0.008f, Color(1.0f, 0.55f, 0.2f), 24)
        .Cylinder({0, 0.008f, 0}, radius * 0.5f, 0.008f, Color(0.95f, 0.12f, 0.1f), 24)
        .Cylinder({0, 0.010f, 0}, radius * 0.2f, 0.008f, Color(1.0f, 0.9f, 0.3f), 16);
    return k.Build("DangerMarker");
}

HumanoidLook GrownLook(const HumanoidLook& chapterLook) {
    const TeacherLook which = chapterLook.monkey ? TeacherLook::Monkey : TeacherLook::Lady;
    // Works on a copy, so the chapter's shared look stays as it was, and anything not overridden
    // below carries over from the teacher who walked in.
    HumanoidLook l = chapterLook;
    l.name = which == TeacherLook::Monkey ? "MonkeyBoss" : "TeacherBoss";
    l.scale = kBossScale;
    // Red with rage.
    l.skin = which == TeacherLook::Monkey ? Color(0.55f, 0.24f, 0.14f) : Color(0.98f, 0.62f, 0.55f);
    l.shirt = which == TeacherLook::Monkey ? Color(0.5f, 0.12f, 0.12f) : Color(0.45f, 0.1f, 0.22f);
    l.glasses = false;
    return l;
}

// Plain pointers to objects created in the scene; nothing here is owned or freed.
struct BossParts {
    BF1Boss* boss = nullptr;
    GameObject* root = nullptr;
};

// Both of her bodies hang from one root that holds the collider, agent, sound and skills, so
// changing body does not disturb her position or the fight's references to her. Just one body is
// active at the start.
BossParts MakeBoss(Scene& scene, int chapter) {
    const TeacherLook which = chapter == 2 ? TeacherLook::Monkey : TeacherLook::Lady;
    GameObject& root = scene.CreateGameObject(which == TeacherLook::Monkey ? "MonkeyBoss" : "Boss");
    root.tag("Boss");
    root.layer(GameLayers::Boss);
    root.transform().position(kBossStart);
    // Turns her to face -z, down the room towards the fighters; the player is left unrotated and
    // so faces her.
    root.transform().localEulerAngles({0, 180, 0});
    auto& body = root.AddComponent<Rigidbody>();
    // Kinematic, so her agent and scripts move her and the impact of a thrown object cannot push
    // her about, while her collider still takes part in collisions.
    body.isKinematic(true);
    body.useGravity(false);
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.radius(0.42f);
    capsule.height(2.3f);
    // Half the height, which puts the capsule's lower end at her feet. Nothing here resizes it
    // when the grown body takes over, so it serves both.
    capsule.center({0, 1.15f, 0});
    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.speed(1.4f);
    agent.acceleration(8.f);
    agent.angularSpeed(360.f);
    agent.stoppingDistance(0.1f);
    agent.radius(0.35f);
    agent.height(1.8f);
    agent.updateRotation(false);  // her turns are her own, before and after the walk
    root.AddComponent<AudioSource>();

    // As she walks in, in the chapter's clothes.
    const HumanoidLook& look = ChapterLook::For(chapter).teacher;
    HumanoidRig normal = BuildHumanoid(root.transform(), look, RigPose::Standing);
    Animator& normalAnimator = normal.root->AddComponent<Animator>();
    // The clips are made from this rig's own measures. The grown body has another scale, so it
    // gets a controller of its own below rather than sharing this one.
    normalAnimator.controller(BossFightClips::WalkInController(normal.measures, look.monkey));
    BossAnimation& normalAnim = normal.root->AddComponent<BossAnimation>();
    // Tied to the walk-in body's animator, so it has no effect on the grown body's animation.
    auto& walk = root.AddComponent<AgentWalkDriver>();
    walk.agent = &agent;
    walk.animator = &normalAnimator;

    // Grown, with her club.
    const HumanoidLook grownLook = GrownLook(look);
    HumanoidRig grown = BuildHumanoid(root.transform(), grownLook, RigPose::Standing);
    grown.root->AddComponent<Animator>().controller(
        BossFightClips::BossController(grown.measures, look.monkey));
    BF1BossAnimation& grownAnim = grown.root->AddComponent<BF1BossAnimation>();
    grown.handR->gameObject().AddComponent<BF1BossHand>();
    // Hidden until the change. BF1Boss keeps a pointer to the animation component of each body, so
    // both must exist before the fight starts.
    grown.root->SetActive(false);

    BF1Boss& boss = root.AddComponent<BF1Boss>();
    boss.bossAnimNormal = &normalAnim;
    boss.bossAnimChange = &grownAnim;

    GameObject& change =
        EffectFactory::Preset(root.transform(), "ChangeBossFx", ParticlePresets::Fire, {0, 0.4f, 0});
    // A single burst: 120 particles a second with lives of at most 1.2 s means no more than about
    // 144 alive together, which fits under the cap of 160.
    if (ParticleSystem* p = change.GetComponent<ParticleSystem>()) {
        p->looping = false;
        p->duration = 1.5f;
        p->shapeRadius = 0.6f;
        p->startSize = {0.3f, 0.6f};
        p->rateOverTime = 120;
        p->maxParticles = 160;
        p->startLifetime = {0.6f, 1.2f};
    }
    boss.changeBossEffect = &change;
    GameObject& hit =
        EffectFactory::Preset(root.transform(), "HitFx", ParticlePresets::HitSparks, {0, 1.7f, -0.35f});
    // The rate of 0 leaves the preset's emission alone; size and cap are all that change.
    Tune(hit, 0.12f, 0, 48);
    boss.hitEffect = &hit;
    boss.lightningFx =
        &EffectFactory::Preset(root.transform(), "LightningFx", ParticlePresets::Lightning, {0, 1.3f, 0});
    GameObject& fire = EffectFactory::Preset(root.transform(), "FireFx", ParticlePresets::Fire, {0, 0.3f, 0});
    Tune(fire, 0.5f, 60, 96);
    boss.fireFx = &fire;
    // Attached to the grown body's head, so it follows the head's animation and cannot show while
    // that body is inactive.
    boss.beeFx = &EffectFactory::Preset(*grown.head, "BeeFx", ParticlePresets::Bees, {0, 0.2f, 0});

    // ---- Skills: the club starts at her right side, the rockets leave from above her head.
    BF1BossSkill& skill = root.AddComponent<BF1BossSkill>();
    skill.boss = &boss;
    skill.clubLocalPosition = {-0.55f, 1.5f, 0.15f};
    skill.clubGrownScale = kClubGrown;
    skill.smashHeight = 0.12f;
    skill.smashMaxZ = 0.25f;
    // The full length of the grown club, 0.55 * 2.6 = 1.43, taken from the same constants as the
    // mesh and the trigger.
    skill.smashForward = kClubLength * kClubGrown;
    boss.bossSkill = &skill;

    // The club hangs from the boss's root and not from her hand, and its object is separate from
    // its model: the object keeps scale 1 with the trigger and impact effect, and the skill is
    // handed the model's transform to grow.
    GameObject& club = GameObject::Create("Club", &root.transform());
    // The model grows; the trigger is sized for the grown club from the start, so no physics
    // shape is rebuilt while it grows.
    GameObject& clubModel = MeshObject(club.transform(), "Mesh", ClubMesh());
    skill.clubModel = &clubModel.transform();
    auto& clubBody = club.AddComponent<Rigidbody>();
    clubBody.isKinematic(true);
    clubBody.useGravity(false);
    auto& clubCollider = club.AddComponent<BoxCollider>();
    // Covers just the upper half of the grown club: 0.715 m tall and centred at 1.0725, it runs
    // from 0.715 to 1.43. The lower half of the handle therefore hits nobody.
    clubCollider.size(Vector3(0.16f, kClubLength * 0.5f, 0.16f) * kClubGrown);
    clubCollider.center(Vector3(0, kClubLength * 0.75f, 0) * kClubGrown);
    // A trigger reports overlaps without pushing, so the swing passes through the fighters instead
    // of shoving them.
    clubCollider.isTrigger(true);
    BF1BossSkillObject& clubObject = club.AddComponent<BF1BossSkillObject>();
    clubObject.thisCollider = &clubCollider;
    skill.gay = &clubObject;
    // Sits at the tip of the club at its full size. It is a child of the club's object rather than
    // of the model, so its position does not scale as the model grows.
    GameObject& impact = EffectFactory::Preset(club.transform(), "ImpactFx", ParticlePresets::HitSparks,
                                               {0, kClubLength * kClubGrown, 0});
    Tune(impact, 0.06f, 0, 64);
    AudioSource& impactSound = impact.AddComponent<AudioSource>();
    impactSound.clip(SoundBank::Get("hit_aoe"));
    skill.gayEffect = &impact;
    club.SetActive(false);

    // A child of the boss, so the launch point moves and turns with her.
    GameObject& rocketPoolGo = GameObject::Create("RocketPool", &root.transform());
    rocketPoolGo.transform().localPosition({0, 2.6f, 0.2f});
    auto& rockets = rocketPoolGo.AddComponent<ItemPoolManager>();
    // The mesh is built once, in the capture, and shared by the rockets this builder makes;
    // building it in the body would repeat the work for each one.
    rockets.prefab = MakePrefab("Rocket", [mesh = RocketMesh()](GameObject& r) {
        Rocket& rocket = r.AddComponent<Rocket>();
        r.AddComponent<AudioSource>();
        GameObject& missile = MeshObject(r.transform(), "Missle", mesh);
        rocket.missle = &missile;
        GameObject& boom = EffectFactory::Preset(r.transform(), "Explosion", ParticlePresets::Fire, {});
        // A short burst: 0.4 s at 160 a second emits 64 particles, exactly the cap, so lengthening
        // it or raising the rate calls for a higher cap too.
        if (ParticleSystem* p = boom.GetComponent<ParticleSystem>()) {
            p->looping = false;
            p->duration = 0.4f;
            p->shape = ParticleShape::Sphere;
            p->shapeRadius = 0.3f;
            p->startSpeed = {1.5f, 3.f};
            p->startSize = {0.25f, 0.5f};
            p->rateOverTime = 160;
            p->maxParticles = 64;
            p->startLifetime = {0.3f, 0.6f};
        }
        rocket.explosionEffect = &boom;
    });
    skill.rocketPool = &rockets;

    // Kept under a scene object of its own and not under the boss, so that markers on the floor
    // stay put while she moves or turns.
    GameObject& dangerPoolGo =
        GameObject::Create("DangerPool", &scene.CreateGameObject("Markers").transform());
    auto& dangers = dangerPoolGo.AddComponent<ItemPoolManager>();
    dangers.prefab = MakePrefab("Danger", [mesh = DangerMesh(kDangerRadius)](GameObject& d) {
        d.AddComponent<ItemPool>();
        AddMeshRenderer(d, mesh, false);
    });
    skill.dangerPool = &dangers;
    // Room for a whole salvo of each, made now rather than at the first salvo.
    for (ItemPoolManager* pool : {&rockets, &dangers}) {
        // Each pool's instances are all taken out before any goes back. Returning each one at once
        // would let the pool hand out the same instance again and leave it with one. kPupils + 2
        // is 6: one for each of the five fighters and one spare.
        std::vector<ItemPool*> made;
        for (int i = 0; i < BossFightScene::kPupils + 2; ++i) made.push_back(pool->GetPrefabInstance());
        for (ItemPool* item : made)
            if (item) pool->ReturnToPool(item);
    }
    return {&boss, &root};
}

// ---- The fighters ---------------------------------------------------------------------------

BF1Student& MakePupil(Scene& scene, int index, RigMeshCache& cache) {
    // The modulo makes an index past the end of the looks start over from the first.
    const HumanoidLook& look =
        Pupils::ClassmateLooks()[static_cast<size_t>(index) % Pupils::ClassmateLooks().size()];
    GameObject& root = scene.CreateGameObject("Fighter" + look.name);
    root.tag("Student");
    root.layer(GameLayers::Student);
    // Puts the four pupils at x = -1.8, -0.6, 0.6 and 1.8, with odd ones half a metre further
    // back. A fifth would land at x = 3.0, outside the roaming area, so raising kPupils means
    // changing this spacing.
    const float x = -1.8f + 1.2f * static_cast<float>(index);
    root.transform().position({x, 0, -1.0f - 0.5f * static_cast<float>(index % 2)});
    auto& body = root.AddComponent<Rigidbody>();
    body.isKinematic(true);
    body.useGravity(false);
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.radius(0.24f);
    capsule.height(1.35f);
    capsule.center({0, 0.68f, 0});
    auto& agent = root.AddComponent<NavMeshAgent>();
    // From 1.6 to 2.05 across the four, so they do not move in step.
    agent.speed(1.6f + 0.15f * static_cast<float>(index));
    agent.acceleration(8.f);
    agent.angularSpeed(540.f);
    agent.stoppingDistance(0.2f);
    agent.radius(0.25f);
    agent.height(1.3f);
    root.AddComponent<AudioSource>();

    HumanoidRig rig = BuildHumanoid(root.transform(), look, RigPose::Standing, &cache);
    rig.root->AddComponent<Animator>().controller(BossFightClips::FighterController(rig.measures));
    BossAnimation& anim = rig.root->AddComponent<BossAnimation>();

    BF1Student& student = root.AddComponent<BF1Student>();
    // Ids start at 1 because 0 is the player's. The HUD panels are built from these same ids, so
    // the two must agree.
    student.id = index + 1;
    student.anim = &anim;
    student.minX = kRoamMinX;
    student.maxX = kRoamMaxX;
    student.minZ = kRoamMinZ;
    student.maxZ = kRoamMaxZ;
    GameObject& hand = GameObject::Create("ThrowPos", &root.transform());
    // A child of the pupil's root, so the release point turns with the pupil: at 1 m height,
    // slightly to one side and in front of the body.
    hand.transform().localPosition({0.2f, 1.0f, 0.25f});
    student.throwPos = &hand.transform();
    return student;
}

MeshPtr HandMesh(const Color& skin, const Color& sleeve) {
    MeshKit k;
    k.Capsule({0, 0, -0.12f}, 0.035f, 0.22f, sleeve, 8, {90, 0, 0})
        .Ellipsoid({0, 0.005f, 0.02f}, {0.04f, 0.025f, 0.05f}, skin, 8, 5)
        .Capsule({0.035f, 0.01f, 0.0f}, 0.012f, 0.05f, skin, 6, {0, 0, 60});
    return k.Build("FighterHand");
}

struct PlayerParts {
    BF1Player* player = nullptr;
    GameObject* camera = nullptr;
};

// The root carries the body, collider and scripts. The camera is its child and in turn carries the
// hands and the held object, so these follow the view. The trajectory dots and the spectator
// camera belong to the scene, so they do not move with the player.
PlayerParts MakePlayer(Scene& scene) {
    GameObject& root = scene.CreateGameObject("PlayerFighter");
    root.tag("Student");
    root.layer(GameLayers::Player);
    root.transform().position(kPlayerStart);
    auto& body = root.AddComponent<Rigidbody>();
    body.mass(1.f);
    // Unlike the boss and the pupils, this body is driven by physics, so gravity and collisions
    // act on it. Freezing rotation stops the capsule from toppling over when it is bumped.
    body.freezeRotation(true);
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.radius(0.25f);
    capsule.height(1.2f);
    capsule.center({0, 0.6f, 0});
    root.AddComponent<AudioSource>();

    GameObject& cam = GameObject::Create("CamFPS", &root.transform());
    cam.tag("MainCamera");
    cam.transform().localPosition({0, kEyeHeight, 0});
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 62;
    // Small enough that the hands, 0.35 m ahead, and an object carried at 0.55 m are not cut away
    // by the near plane.
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 40;
    camera.backgroundColor = {0.62f, 0.78f, 0.92f};

    const Color skin{0.98f, 0.82f, 0.68f}, sleeve{0.3f, 0.45f, 0.8f};
    MeshPtr hand = HandMesh(skin, sleeve);
    MeshObject(cam.transform(), "HandL", hand, {-0.2f, -0.22f, 0.35f}, false)
        .transform()
        .localEulerAngles({-10, 10, 0});
    MeshObject(cam.transform(), "HandR", hand, {0.2f, -0.22f, 0.35f}, false)
        .transform()
        .localEulerAngles({-10, -10, 0});
    // Under the camera and not the root, so a held object goes up and down with the view as well
    // as turning with it.
    GameObject& carry = GameObject::Create("CarryPosition", &cam.transform());
    carry.transform().localPosition({0, -0.18f, 0.55f});

    GameObject& groundCheck = GameObject::Create("GroundCheck", &root.transform());
    // Just 2 cm above the soles, so a test made from this point tells standing from jumping.
    groundCheck.transform().localPosition({0, 0.02f, 0});

    GameObject& trajectory = scene.CreateGameObject("Trajectory");
    Projection& projection = trajectory.AddComponent<Projection>();
    for (int i = 0; i < Pupils::kPreviewDots; ++i) {
        GameObject& dot = GameObject::Create("Dot" + std::to_string(i), &trajectory.transform());
        SpriteRenderer& sprite = dot.AddComponent<SpriteRenderer>();
        // Dots grow evenly from 0.02 for the first to 0.06 for the last, and join the list in that
        // order. The division needs kPreviewDots to be at least 2.
        const float size =
            0.02f + 0.04f * static_cast<float>(i) / static_cast<float>(Pupils::kPreviewDots - 1);
        sprite.size = {size, size};
        projection.listCircle.emplace_back(&sprite);
        dot.SetActive(false);
    }

    PlayerCam& look = root.AddComponent<PlayerCam>();
    look.camFPS = &cam;
    look.rotationX = 0;
    // The same tilt as the camera's 8 degrees below, with the sign reversed: a positive x angle
    // looks down. Change both together, or the starting view and the look script's own state
    // disagree.
    look.rotationY = -8;
    look.minimumY = -70;
    look.maximumY = 70;
    look.rotationSpeed = 12;
    cam.transform().localEulerAngles({8, 0, 0});

    BF1Player& player = root.AddComponent<BF1Player>();
    player.id = 0;
    player.speed = 2.6f;
    player.jumpForce = 3.6f;
    player.groundCheck = &groundCheck.transform();
    player._projection = &projection;
    player.ballProjectionPrefab = Throwables::PreviewBallTemplate();
    // The same impulse goes to the player, the hold script and each loose object. Together with
    // the shared mass this makes the dotted preview match the real throw; changing it in one place
    // alone would make the aim lie.
    player.throwSpeed = BossFightScene::kThrowImpulse;
    BF1HoldObject& hold = root.AddComponent<BF1HoldObject>();
    hold.player = &player;
    hold.CarryPosition = &carry.transform();
    hold.reach = 2.3f;
    hold.specialItemScale = 1.f;
    hold.throwSpeed = BossFightScene::kThrowImpulse;
    player.holdObject = &hold;

    GameObject& spectator = scene.CreateGameObject("SpectatorCam");
    spectator.transform().position({2.9f, 2.6f, -3.7f});
    spectator.transform().LookAt(Vector3(0, 0.6f, 0.5f));
    Camera& specCam = spectator.AddComponent<Camera>();
    specCam.fieldOfView = 60;
    specCam.depth = 5;
    specCam.backgroundColor = camera.backgroundColor;
    // Inactive from the start, so the first-person camera is the view until something switches
    // this one on.
    spectator.SetActive(false);
    player.spectatorCam = &spectator;
    return {&player, &cam};
}

// ---- The room's loose objects ---------------------------------------------------------------

struct Loose {
    const char* name;
    // The point on the floor under the object; MakeLooseObject raises it so that it rests there.
    Vector3 position;
    Vector3 size;  // box; x alone: a ball of that radius
    Color color;
    bool ball;
};

MeshPtr LooseMesh(const Loose& l) {
    MeshKit k;
    if (l.ball) {
        k.Sphere({0, 0, 0}, l.size.x, l.color, 12, 8)
            .Bar({-l.size.x, 0, 0}, {l.size.x, 0, 0}, 0.012f, Color(1, 1, 1));
    } else {
        // The second box is a lighter slab 6 mm thick, centred on the top face so that 3 mm shows
        // above it. The collider leaves it out.
        k.Box({0, 0, 0}, l.size, l.color)
            .Box({0, l.size.y * 0.5f, 0}, {l.size.x * 0.8f, 0.006f, l.size.z * 0.8f},
                 Color(l.color.r * 1.2f, l.color.g * 1.2f, l.color.b * 1.2f));
    }
    return k.Build(l.name);
}

void MakeLooseObject(Transform& parent, const Loose& l) {
    GameObject& go = GameObject::Create(l.name, &parent);
    go.layer(GameLayers::InteractableObject);
    // Lifts the centre by the radius or half the height: a box 0.3 high goes to y = 0.15, a
    // basketball to 0.12. Left at y = 0, objects would start half sunk in the floor and physics
    // would throw them out.
    go.transform().position(l.position + Vector3(0, l.ball ? l.size.x : l.size.y * 0.5f, 0));
    AddMeshRenderer(go, LooseMesh(l));
    auto& body = go.AddComponent<Rigidbody>();
    body.mass(kObjectMass);
    if (l.ball)
        go.AddComponent<SphereCollider>().radius(l.size.x);
    else
        go.AddComponent<BoxCollider>().size(l.size);
    go.AddComponent<OutlineA>();
    go.AddComponent<DropObject>().impulse = BossFightScene::kThrowImpulse;
}

void MakeLooseObjects(Scene& scene) {
    Transform& parent = scene.CreateGameObject("LooseObjects").transform();
    const Color book1{0.75f, 0.2f, 0.2f}, book2{0.2f, 0.45f, 0.75f}, book3{0.25f, 0.6f, 0.3f};
    const Color box{0.72f, 0.55f, 0.35f}, ball1{0.95f, 0.55f, 0.15f}, ball2{0.9f, 0.9f, 0.95f};
    // Names may repeat, as they serve just to label the object and its mesh. Keep y at 0 and leave
    // space between neighbours, because bodies that start overlapping are pushed apart.
    const Loose objects[] = {
        {"Book", {-1.6f, 0, -1.9f}, {0.22f, 0.05f, 0.3f}, book1, false},
        {"Book", {-0.7f, 0, -2.6f}, {0.2f, 0.06f, 0.28f}, book2, false},
        {"Book", {0.9f, 0, -1.4f}, {0.24f, 0.05f, 0.32f}, book3, false},
        {"Book", {1.8f, 0, -2.4f}, {0.2f, 0.05f, 0.27f}, book2, false},
        {"Book", {0.3f, 0, -0.4f}, {0.22f, 0.07f, 0.3f}, book1, false},
        {"Basketball", {-1.1f, 0, -0.7f}, {0.12f, 0, 0}, ball1, true},
        {"Basketball", {1.4f, 0, -0.3f}, {0.12f, 0, 0}, ball1, true},
        {"Football", {-0.3f, 0, -1.6f}, {0.11f, 0, 0}, ball2, true},
        {"Football", {2.0f, 0, -1.1f}, {0.11f, 0, 0}, ball2, true},
        {"Globe", {-2.0f, 0, 0.1f}, {0.16f, 0, 0}, Color(0.3f, 0.55f, 0.85f), true},
        {"Box", {-1.9f, 0, -2.9f}, {0.35f, 0.3f, 0.35f}, box, false},
        {"Box", {1.2f, 0, -2.9f}, {0.3f, 0.25f, 0.3f}, box, false},
        {"Box", {0.0f, 0, -1.2f}, {0.28f, 0.22f, 0.28f}, box, false},
        {"Bin", {2.2f, 0, 0.2f}, {0.28f, 0.38f, 0.28f}, Color(0.35f, 0.4f, 0.5f), false},
        {"PencilCase", {-0.5f, 0, 0.2f}, {0.24f, 0.06f, 0.08f}, Color(0.9f, 0.75f, 0.2f), false},
        {"Lunchbox", {0.7f, 0, -2.1f}, {0.26f, 0.1f, 0.18f}, Color(0.85f, 0.35f, 0.6f), false},
        {"Dictionary", {-2.3f, 0, -1.3f}, {0.26f, 0.12f, 0.34f}, Color(0.3f, 0.25f, 0.2f), false},
        {"Apple", {0.2f, 0, -2.9f}, {0.06f, 0, 0}, Color(0.85f, 0.12f, 0.1f), true},
        // A second armful, so that a long fight does not run out of things to throw.
        {"Book", {-1.2f, 0, -2.3f}, {0.22f, 0.05f, 0.3f}, book1, false},
        {"Book", {1.45f, 0, -2.0f}, {0.2f, 0.06f, 0.28f}, book1, false},
        {"Book", {-1.35f, 0, -1.45f}, {0.24f, 0.05f, 0.32f}, book2, false},
        {"Book", {0.9f, 0, 0.1f}, {0.2f, 0.05f, 0.27f}, book1, false},
        {"Basketball", {-1.75f, 0, -0.35f}, {0.12f, 0, 0}, ball1, true},
        {"Basketball", {1.9f, 0, -0.5f}, {0.12f, 0, 0}, ball1, true},
        {"Football", {-0.25f, 0, -0.7f}, {0.11f, 0, 0}, ball2, true},
        {"Football", {-1.0f, 0, -1.95f}, {0.11f, 0, 0}, ball2, true},
        {"Box", {-2.1f, 0, -2.2f}, {0.3f, 0.25f, 0.3f}, box, false},
        {"Box", {2.1f, 0, -2.9f}, {0.28f, 0.22f, 0.28f}, box, false},
        {"PencilCase", {1.0f, 0, -2.6f}, {0.24f, 0.06f, 0.08f}, Color(0.3f, 0.6f, 0.9f), false},
        {"Lunchbox", {-1.4f, 0, -0.1f}, {0.26f, 0.1f, 0.18f}, Color(0.95f, 0.55f, 0.2f), false},
        {"Dictionary", {2.2f, 0, -1.7f}, {0.26f, 0.12f, 0.34f}, Color(0.45f, 0.15f, 0.15f), false},
        {"Apple", {1.95f, 0, -2.05f}, {0.06f, 0, 0}, Color(0.9f, 0.8f, 0.2f), true},
        {"Apple", {1.6f, 0, -1.0f}, {0.06f, 0, 0}, Color(0.85f, 0.12f, 0.1f), true},
        {"Bin", {-2.2f, 0, 0.7f}, {0.28f, 0.38f, 0.28f}, Color(0.35f, 0.4f, 0.5f), false},
    };
    for (const Loose& l : objects) MakeLooseObject(parent, l);
}

// The special spots: a bee hive on a stool and an electric gun on a crate, each offered for an ad.
void MakeSpecialSpot(Transform& parent, const char* name, const Vector3& at, ObjectType type,
                     const Color& c) {
    // The spot has a collider but no Rigidbody, so unlike the loose objects it stays where it is
    // put.
    GameObject& go = GameObject::Create(name, &parent);
    go.layer(GameLayers::InteractableObject);
    go.transform().position(at);
    MeshKit k;
    k.Box({0, 0.2f, 0}, {0.4f, 0.4f, 0.4f}, Color(0.55f, 0.4f, 0.25f));
    // BeeHive is the one type tested for; any other type gets the gun's shape.
    if (type == ObjectType::BeeHive)
        k.Ellipsoid({0, 0.55f, 0}, {0.16f, 0.2f, 0.16f}, c, 12, 8)
            .Cylinder({0, 0.5f, 0.12f}, 0.04f, 0.02f, Color(0.2f, 0.15f, 0.1f), 8, {90, 0, 0});
    else
        k.Box({0, 0.47f, 0}, {0.1f, 0.14f, 0.34f}, c)
            .Cylinder({0, 0.5f, 0.25f}, 0.025f, 0.2f, Color(0.3f, 0.8f, 0.95f), 8, {90, 0, 0})
            .Box({0, 0.38f, -0.08f}, {0.06f, 0.12f, 0.06f}, Color(0.2f, 0.2f, 0.25f));
    AddMeshRenderer(go, k.Build(name));
    auto& box = go.AddComponent<BoxCollider>();
    // Reaches from the floor to 0.75, the top of the hive (0.55 + 0.2), so the stand and what lies
    // on it form one target.
    box.size({0.45f, 0.75f, 0.45f});
    box.center({0, 0.375f, 0});
    go.AddComponent<SpecialItem>().type = type;
    go.AddComponent<OutlineA>().color = 3;
    EffectFactory::Preset(go.transform(), "Sparkle", ParticlePresets::HitSparks, {0, 0.8f, 0})
        .SetActive(false);
}

}  // namespace

// Sets the shared current chapter before creating anything, so that whatever reads it during the
// build sees this fight's chapter and not the previous one.
void BossFightScene::Build(Scene& scene, int chapter) {
    // The fight is the chapter's; the popups and the boss's sounds read it.
    GameManager::currentChapter = chapter;
    ClassroomStyle style = ClassroomStyle::ForChapter(chapter);
    // Must be set before BuildClassroom, which lays out the furniture from this style.
    style.desksPushedAside = true;
    Classroom room = BuildClassroom(scene, style);
    // The special objects come from the pools, as in the classroom.
    Throwables::BuildObjectPools(scene);
    // Without a TweenManager the room is still built; just the reservation is skipped.
    if (TweenManager* tweens = TweenManager::Get()) tweens->Reserve(kFightTweens);

    BossParts boss = MakeBoss(scene, chapter);
    RigMeshCache cache;
    std::vector<Ref<BF1Student>> pupils;
    // names and ids run in parallel with the player at index 0. Pupil i is added at index i + 1
    // with the id i + 1, which gives the panel order that the HUD expects.
    std::vector<std::string> names{"YOU"};
    std::vector<int> ids{0};
    for (int i = 0; i < kPupils; ++i) {
        BF1Student& s = MakePupil(scene, i, cache);
        pupils.emplace_back(&s);
        names.push_back(Pupils::ClassmateLooks()[static_cast<size_t>(i)].name);
        ids.push_back(s.id);
    }
    PlayerParts player = MakePlayer(scene);
    MakeLooseObjects(scene);
    Transform& specials = scene.CreateGameObject("SpecialSpots").transform();
    MakeSpecialSpot(specials, "BeeHiveSpot", {-2.4f, 0, -2.2f}, ObjectType::BeeHive,
                    Color(0.95f, 0.75f, 0.2f));
    MakeSpecialSpot(specials, "ElectricGunSpot", {2.4f, 0, -2.0f}, ObjectType::ElectricGun,
                    Color(0.2f, 0.3f, 0.55f));
    (void)room;

    BossFightHud hud = BuildBossFightHud(scene, names, ids);
    player.player->transition = hud.transition;
    player.player->joystick = hud.joystick;
    BF1HoldObject& hold = *player.player->holdObject;
    hold.grabButton = &hud.grabButton->gameObject();
    hold.grabAdIcon = hud.grabAdIcon;
    hold.throwButton = &hud.throwButton->gameObject();
    // The listeners hold a Ref and look it up at each click, so a click after the fighter is gone
    // does nothing. A captured raw pointer would dangle.
    const Ref<BF1Player> p(player.player);
    hud.grabButton->onClick.AddListener([p] {
        if (BF1Player* f = p.get()) f->Grab();
    });
    hud.throwButton->onClick.AddListener([p] {
        if (BF1Player* f = p.get()) f->Throw();
    });
    hud.jumpButton->onClick.AddListener([p] {
        if (BF1Player* f = p.get()) f->Jump();
    });
    FighterKeys& keys = scene.CreateGameObject("FighterKeys").AddComponent<FighterKeys>();
    keys.player = player.player;
    keys.hudNavigator = hud.navigator;
    // The automatic player is added just in developer mode, and drives the same fighter as the
    // buttons.
    if (DeveloperMode())
        scene.CreateGameObject("FightAutoPlayer").AddComponent<FightAutoPlayer>().player = player.player;

    // The cut scene's camera looks at the board from the middle of the room.
    GameObject& cutCam = scene.CreateGameObject("CutSceneCam");
    cutCam.transform().position({-0.2f, 1.9f, -1.9f});
    cutCam.transform().LookAt(Vector3(0.0f, 1.3f, 1.8f));
    Camera& cc = cutCam.AddComponent<Camera>();
    cc.fieldOfView = 55;
    // Above the spectator camera's 5, so the cut scene's view ranks first if both are active.
    cc.depth = 10;
    cutCam.SetActive(false);
    // An empty object, needed because the cut scene takes a Transform as its target and not a
    // position.
    GameObject& bossPos = scene.CreateGameObject("BossPos");
    bossPos.transform().position(kBossPos);

    GameObject& cutGo = scene.CreateGameObject("CutScene");
    BF1CutScene& cut = cutGo.AddComponent<BF1CutScene>();
    cut.cam = &cutCam;
    cut.bossPos = &bossPos.transform();
    cut.boss = boss.boss;
    cut.uiBossFight = hud.fightRoot;
    cut.joystick = &hud.joystick->gameObject();

    GameObject& gmGo = scene.CreateGameObject("BF1GameManager");
    BF1GameManager& gm = gmGo.AddComponent<BF1GameManager>();
    gm.cutScene = &cut;
    gm.player = player.player;
    gm.boss = boss.boss;
    gm.listStudents = pupils;
    gm.uimanager = hud.ui;
    gm.SetFullHP(BossFightScene::kBossHP);
    gmGo.AddComponent<FightMusic>().game = &gm;
    // The defeat's revive-all: the panels' countdowns stop first, then everyone stands up.
    hud.popupFailed->resetStudentStateUI = [ui = Ref<BF1UI>(hud.fight)] {
        if (BF1UI* u = ui.get()) u->ResetStudentStateUI();
    };
    hud.popupFailed->reviveAll = [g = Ref<BF1GameManager>(&gm)] {
        if (BF1GameManager* m = g.get()) m->ReviveAll();
    };

    // Effects that wait hidden get their buffers now rather than in the frame they first play.
    std::vector<ParticleSystem*> effects;
    // Keep this at the end of Build, since an object created after it would miss its buffer. The
    // rockets made ahead for the pool exist by now, so their explosions can be prepared as well.
    for (const auto& go : scene.objects()) {
        // The vector is reused to save allocations, and emptied so that systems from the previous
        // object are not carried over.
        effects.clear();
        go->GetComponents<ParticleSystem>(effects);
        for (ParticleSystem* ps : effects) ps->EnsureBuffer();
    }
}
