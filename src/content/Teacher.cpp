/*
 * Assembles a teacher and wires her parts together. The short MakeTeacher turns a look into
 * clothing data and hands it to the full one, which does all the building: first the root with
 * physics and navigation, then the rig and its animator below it, then the behaviour components,
 * props and effects, and last the pointers between them. The root carries position and collision,
 * while the model below it carries the animation.
 */
#include "content/Teacher.h"

#include <algorithm>

#include "classroom/Boss.h"
#include "classroom/BossAnimation.h"
#include "classroom/BossBehaviour.h"
#include "classroom/BossMovement.h"
#include "content/CharacterClips.h"
#include "content/Classroom.h"
#include "content/EffectFactory.h"
#include "content/MeshKit.h"
#include "content/TeacherPoseDriver.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shell/GameLayers.h"

namespace {

MeshPtr RulerMesh() {
    MeshKit k;
    // Runs along z from -0.03 to 0.47, so the origin, which is fixed to the hand, lies near one
    // end.
    k.Box({0, 0, 0.22f}, {0.04f, 0.008f, 0.5f}, Color(0.95f, 0.78f, 0.35f));
    // Ten marks from z = 0 to 0.45. Their tops at 0.006 stand clear of the ruler's face at 0.004,
    // so they stay visible.
    for (int i = 0; i < 10; ++i)
        k.Box({0.012f, 0.005f, 0.0f + 0.05f * static_cast<float>(i)}, {0.012f, 0.002f, 0.004f},
              Color(0.25f, 0.2f, 0.15f));
    return k.Build("Ruler");
}

}  // namespace

HumanoidLook TeacherLookOf(TeacherLook look) {
    HumanoidLook l;
    l.scale = 1.0f;
    l.skirt = true;
    l.longSleeves = true;
    l.glasses = true;
    // Fields a branch leaves alone keep the defaults of HumanoidLook: the monkey sets no hair, the
    // lady no separate face colour.
    if (look == TeacherLook::Monkey) {
        l.name = "MonkeyTeacher";
        l.monkey = true;
        l.skin = {0.52f, 0.34f, 0.2f};  // fur
        l.face = {0.94f, 0.8f, 0.64f};
        l.shirt = {0.36f, 0.66f, 0.45f};  // a green dress
        l.trousers = {0.3f, 0.56f, 0.38f};
        l.accent = {0.98f, 0.45f, 0.6f};  // a pink bow
        l.shoes = {0.9f, 0.8f, 0.6f};
    } else {
        l.name = "Teacher";
        l.skin = {0.98f, 0.83f, 0.7f};
        l.hair = {0.32f, 0.2f, 0.13f};
        l.hairStyle = HairStyle::Bun;
        l.shirt = {0.6f, 0.32f, 0.56f};
        l.accent = {0.97f, 0.9f, 0.93f};
        l.trousers = {0.22f, 0.24f, 0.36f};
        l.shoes = {0.55f, 0.15f, 0.18f};
    }
    return l;
}

Teacher MakeTeacher(Scene& scene, TeacherLook which, const Classroom& room) {
    return MakeTeacher(scene, TeacherLookOf(which), room);
}

Teacher MakeTeacher(Scene& scene, const HumanoidLook& look, const Classroom& room) {
    Teacher t;
    GameObject& root = scene.CreateGameObject(look.monkey ? "MonkeyTeacher" : "Teacher");
    t.root = &root;
    root.tag("Boss");
    root.layer(GameLayers::Boss);
    // Without a teaching place she stays where the scene created her.
    if (room.teachingPos) root.transform().position(room.teachingPos->position());

    // Moved by her agent; her body is a kinematic capsule the thrown objects strike.
    auto& body = root.AddComponent<Rigidbody>();
    body.isKinematic(true);
    body.useGravity(false);
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.radius(0.27f);
    capsule.height(1.72f);
    // Half the height of 1.72, so the capsule's lower end is at the root's origin and the root's
    // position is that of her feet.
    capsule.center({0, 0.86f, 0});
    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.speed(2.0f);
    agent.acceleration(10.f);
    agent.angularSpeed(540.f);
    agent.stoppingDistance(0.35f);
    agent.radius(0.3f);
    agent.height(1.7f);
    root.AddComponent<AudioSource>();

    t.rig = BuildHumanoid(root.transform(), look, RigPose::Standing);
    GameObject& model = *t.rig.root;
    Animator& animator = model.AddComponent<Animator>();
    // The controller is made from the measures of this rig, so BuildHumanoid has to run first.
    animator.controller(CharacterClips::TeacherController(t.rig.measures, look.monkey));
    t.animation = &model.AddComponent<BossAnimation>();

    Boss& boss = root.AddComponent<Boss>();
    boss.punishViewHeight = 1.45f;  // her face: the rig stands on its feet
    BossBehaviour& behaviour = root.AddComponent<BossBehaviour>();
    BossMovement& movement = root.AddComponent<BossMovement>();
    // Either slap clip may be the longer, so the maximum covers both if their times are changed.
    behaviour.longestSlapTime = std::max(CharacterClips::kTeacherSlapTime, CharacterClips::kTeacherDoubleSlapTime);
    t.boss = &boss;
    t.behaviour = &behaviour;
    t.movement = &movement;

    // Props and effects.
    GameObject& ruler = MeshObject(*t.rig.handR, "Ruler", RulerMesh(), {0, -0.07f, 0.0f});
    ruler.SetActive(false);
    GameObject& anchor = GameObject::Create("ChatAnchor", &root.transform());
    // 0.33 above the top of the capsule, which keeps the bubble clear of her head.
    anchor.transform().localPosition({0, 2.05f, 0});
    anchor.SetActive(false);
    t.chatAnchor = &anchor;

    // Effects parented to the head follow its animation, while those on the root follow only her
    // movement through the room.
    Transform& head = *t.rig.head;
    boss.angryFx = &EffectFactory::Steam(head, {0, 0.3f, 0});
    GameObject& fireAngry =
        EffectFactory::Preset(head, "FireAngryFx", ParticlePresets::Fire, {0, 0.3f, -0.02f});
    fireAngry.GetComponent<ParticleSystem>()->startSize = {0.1f, 0.2f};
    boss.fireAngryFx = &fireAngry;
    boss.hitFx =
        &EffectFactory::Preset(root.transform(), "HitFx", ParticlePresets::HitSparks, {0, 1.25f, -0.2f});
    boss.lightningFx =
        &EffectFactory::Preset(root.transform(), "LightningFx", ParticlePresets::Lightning, {0, 1.0f, 0});
    boss.fireFx = &EffectFactory::Preset(root.transform(), "FireFx", ParticlePresets::Fire, {0, 0.2f, 0});
    // The same preset as the fire on her head, enlarged for the whole body. At 60 particles a
    // second the cap of 96 is reached only if they live longer than 1.6 seconds.
    if (ParticleSystem* fire = boss.fireFx->GetComponent<ParticleSystem>()) {
        fire->shapeRadius = 0.3f;
        fire->startSize = {0.25f, 0.45f};
        fire->rateOverTime = 60;
        fire->maxParticles = 96;
    }
    boss.beeFx = &EffectFactory::Preset(head, "BeeFx", ParticlePresets::Bees, {0, 0.15f, 0});
    if (ParticleSystem* bees = boss.beeFx->GetComponent<ParticleSystem>()) {
        bees->rateOverTime = 10;
        bees->maxParticles = 40;
    }
    // The stink effect is reshaped into a looping cone pulled down by gravity. TeacherPoseDriver
    // switches this object on and off with the vomit state.
    GameObject& vomit = EffectFactory::Stink(head, {0, 0.12f, 0.15f});
    vomit.name("VomitFx");
    if (ParticleSystem* p = vomit.GetComponent<ParticleSystem>()) {
        p->looping = true;
        p->gravityModifier = 1.0f;
        p->shape = ParticleShape::Cone;
        p->coneAngle = 15;
        p->startSpeed = {0.6f, 1.2f};
        p->startSize = {0.05f, 0.09f};
    }
    vomit.transform().localEulerAngles({120, 0, 0});

    // Boss, BossBehaviour and BossMovement each point to the other two, so the links are set only
    // once all three exist.
    boss.bossBehaviour = &behaviour;
    boss.bossMovement = &movement;
    boss.model = &model.transform();
    behaviour.boss = &boss;
    behaviour.bossMovement = &movement;
    behaviour.boxChat = &anchor;
    behaviour.ruler = &ruler;
    movement.boss = &boss;
    movement.bossAnimation = t.animation;
    movement.bossBehaviour = &behaviour;
    movement.teachingPos = room.teachingPos;

    // Sits on the root but drives the animator on the model, so it is given its targets here.
    auto& pose = root.AddComponent<TeacherPoseDriver>();
    pose.behaviour = &behaviour;
    pose.animator = &animator;
    pose.agent = &agent;
    pose.vomitFx = &vomit;
    return t;
}
