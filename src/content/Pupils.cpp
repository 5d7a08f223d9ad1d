/*
 * Builds the pupils of the classroom, both the classmates and the one the player looks out of. A
 * classmate is a root at its seat with a collider, several inactive seated models to choose from,
 * and props. The player's pupil is a body without its upper half, a camera with a separate arm, a
 * row of preview dots, and the components that look, aim and throw. Both take their place from the
 * room's seats and share a mesh cache handed in by the caller, so the room must be laid out first.
 */
#include "content/Pupils.h"

#include <cmath>
#include <string>

#include "classroom/BossAnimation.h"
#include "classroom/Student.h"
#include "content/AimAtTeacher.h"
#include "content/CharacterClips.h"
#include "content/Classroom.h"
#include "content/EffectFactory.h"
#include "content/MeshKit.h"
#include "content/ShotSight.h"
#include "content/Throwables.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "player/PlayerCam.h"
#include "player/Projection.h"
#include "shell/GameLayers.h"

namespace {

// Fills a look for a child and leaves the fields it does not set at their defaults. The scale is
// the same for all, and MakeClassmate relies on that when it measures only the first look.
HumanoidLook Kid(const char* name, HairStyle style, const Color& hair, const Color& skin, const Color& shirt,
                 const Color& trousers, const Color& accent, bool glasses = false) {
    HumanoidLook l;
    l.name = name;
    l.scale = 0.78f;
    l.hairStyle = style;
    l.hair = hair;
    l.skin = skin;
    l.shirt = shirt;
    l.trousers = trousers;
    l.accent = accent;
    l.glasses = glasses;
    return l;
}

// Models a schoolbag whose origin is at the middle of its base, so it can be set straight on the
// floor. The front pocket is the bag's colour at 80 percent; it spans 0.06 to 0.09 in depth while
// the bag ends at 0.07, so it overlaps the bag and leaves no gap.
MeshPtr BagMesh(const Color& c) {
    MeshKit k;
    k.Box({0, 0.15f, 0}, {0.3f, 0.3f, 0.14f}, c)
        .Box({0, 0.1f, 0.075f}, {0.22f, 0.14f, 0.03f}, Color(c.r * 0.8f, c.g * 0.8f, c.b * 0.8f))
        .Bar({-0.08f, 0.3f, -0.02f}, {0.08f, 0.3f, -0.02f}, 0.02f, Color(0.2f, 0.2f, 0.2f));
    return k.Build("Bag");
}

// Where the held object sits in the first-person view (camera space): low on the right.
constexpr Vector3 kHandPoint{0.17f, -0.15f, 0.5f};
// The origin of the arm mesh, in camera space. ArmMesh subtracts it and MakePlayerPupil places the
// arm object at it, so the two cancel out and the hand ends up by kHandPoint.
constexpr Vector3 kElbow{0.32f, -0.42f, 0.18f};

// The first-person right arm, under the camera: a sleeve from the corner of the view and a hand
// cupped under the held object.
MeshPtr ArmMesh(const HumanoidLook& look) {
    MeshKit k;
    // Relative to the elbow this comes to (-0.12, 0.20, 0.27). It is derived from kHandPoint, so
    // moving the held object takes the hand along.
    const Vector3 wrist = kHandPoint + Vector3(0.03f, -0.07f, -0.05f) - kElbow;
    k.Bar({0, 0, 0}, wrist, 0.055f, look.shirt)
        .Cylinder(wrist, 0.033f, 0.02f, Color(0.95f, 0.95f, 0.95f), 8, {-55, 0, 20})
        .Ellipsoid(wrist + Vector3(-0.012f, 0.025f, 0.035f), {0.032f, 0.022f, 0.04f}, look.skin, 8, 5,
                   {-30, 0, 0})
        .Capsule(wrist + Vector3(-0.038f, 0.035f, 0.03f), 0.01f, 0.045f, look.skin, 6, {-20, 0, 35});
    return k.Build("PlayerArm");
}

HumanoidLook PlayerLook() {
    HumanoidLook l = Kid("PlayerPupil", HairStyle::Short, {0.3f, 0.2f, 0.12f}, {0.98f, 0.82f, 0.68f},
                         {0.3f, 0.45f, 0.8f}, {0.22f, 0.25f, 0.35f}, {0.9f, 0.25f, 0.2f});
    // The camera sits where the head would be, so the look asks for no upper body; the visible arm
    // is a mesh of its own under the camera.
    l.upperBody = false;
    return l;
}

}  // namespace

const std::vector<HumanoidLook>& Pupils::ClassmateLooks() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order matters, because MakeClassmate picks looks by index.
    static const std::vector<HumanoidLook> looks = {
        Kid("Tom", HairStyle::Short, {0.4f, 0.25f, 0.12f}, {0.98f, 0.82f, 0.68f}, {0.35f, 0.55f, 0.9f},
            {0.2f, 0.24f, 0.4f}, {0.9f, 0.2f, 0.2f}),
        Kid("Mia", HairStyle::Pigtails, {0.95f, 0.8f, 0.4f}, {0.98f, 0.84f, 0.72f}, {0.98f, 0.55f, 0.7f},
            {0.7f, 0.2f, 0.3f}, {0.3f, 0.7f, 0.95f}),
        Kid("Leo", HairStyle::Spiky, {0.12f, 0.1f, 0.1f}, {0.86f, 0.66f, 0.48f}, {0.35f, 0.75f, 0.4f},
            {0.72f, 0.62f, 0.42f}, {0.95f, 0.85f, 0.3f}),
        Kid("Zoe", HairStyle::Long, {0.8f, 0.35f, 0.15f}, {0.98f, 0.85f, 0.74f}, {0.98f, 0.85f, 0.3f},
            {0.3f, 0.4f, 0.75f}, {0.95f, 0.4f, 0.3f}),
        Kid("Sam", HairStyle::Curly, {0.1f, 0.08f, 0.08f}, {0.58f, 0.4f, 0.28f}, {0.98f, 0.6f, 0.25f},
            {0.45f, 0.45f, 0.5f}, {0.2f, 0.3f, 0.6f}),
        Kid("Ava", HairStyle::Bun, {0.35f, 0.22f, 0.12f}, {0.86f, 0.66f, 0.48f}, {0.25f, 0.7f, 0.7f},
            {0.25f, 0.25f, 0.3f}, {0.98f, 0.7f, 0.8f}),
        Kid("Max", HairStyle::Short, {0.95f, 0.85f, 0.5f}, {0.98f, 0.82f, 0.7f}, {0.9f, 0.3f, 0.28f},
            {0.25f, 0.35f, 0.6f}, {0.95f, 0.95f, 0.95f}, true),
        Kid("Ivy", HairStyle::Long, {0.1f, 0.08f, 0.1f}, {0.9f, 0.72f, 0.56f}, {0.7f, 0.6f, 0.9f},
            {0.3f, 0.4f, 0.6f}, {0.95f, 0.85f, 0.3f}),
        Kid("Ben", HairStyle::Spiky, {0.9f, 0.45f, 0.15f}, {0.98f, 0.84f, 0.72f}, {0.96f, 0.96f, 0.94f},
            {0.3f, 0.3f, 0.35f}, {0.25f, 0.45f, 0.9f}),
    };
    return looks;
}

// Builds one classmate at the given seat. The seat must be a valid index into room.seats, as
// nothing checks it, and lookOffset must not be negative, because its remainder is used as an
// index. The teacher is passed on to each model's throwing hand for aiming.
Student& Pupils::MakeClassmate(Scene& scene, const Classroom& room, int seat, int lookOffset,
                               RigMeshCache& cache, Transform* teacher) {
    const Vector3 place = room.seats[static_cast<size_t>(seat)];
    GameObject& root = scene.CreateGameObject("Classmate" + std::to_string(seat));
    root.transform().position(place);
    root.tag("Student");
    root.layer(GameLayers::Player);  // the player's greeting look finds classmates on this layer
    // Round the seated body, its top narrowing to the head: an object thrown past a pupil's ear
    // from the row behind flies on.
    auto& body = root.AddComponent<CapsuleCollider>();
    body.radius(0.2f);
    body.height(0.8f);
    body.center({0, 0.4f, 0});
    root.AddComponent<AudioSource>();

    // Alternative models, all inactive: the pupil picks one at start.
    const auto& looks = ClassmateLooks();
    // The first look can speak for all of them, since Kid gives each the same scale. One
    // controller made from these measures then serves every model below; a look with a scale of
    // its own would need its own measures.
    const RigMeasures measures = RigMeasures::Scaled(looks.front().scale);
    const ControllerPtr controller = CharacterClips::PupilController(measures);
    for (int m = 0; m < kModelsPerClassmate; ++m) {
        // Steps of three through the nine looks keep the choices of one pupil apart: an offset of
        // 7 gives 7, 1 and 4, which are Ivy, Mia and Sam. A fourth model would come round to Ivy
        // again.
        const HumanoidLook& look =
            looks[static_cast<size_t>((lookOffset + m * 3) % static_cast<int>(looks.size()))];
        HumanoidRig rig = BuildHumanoid(root.transform(), look, RigPose::Seated, &cache);
        // The root sits at the height of the seat's position, so the model is lowered by the root
        // height, the same drop the bag gets below.
        rig.root->transform().localPosition({0, -Classroom::kPupilRootHeight, 0});
        rig.root->AddComponent<Animator>().controller(controller);
        BossAnimation& anim = rig.root->AddComponent<BossAnimation>();
        // Each model has its own throwing point, attached to its right hand so that it follows the
        // animation.
        GameObject& hand = GameObject::Create("ThrowPos", rig.handR);
        hand.transform().localPosition({0, -0.06f, 0.02f});
        hand.AddComponent<AimAtTeacher>().teacher = teacher;
        anim.ThrowPos = &hand.transform();
        rig.root->SetActive(false);
    }

    // Last child: the schoolbag by the chair, and the stink a used diaper leaves.
    GameObject& props = GameObject::Create("Props", &root.transform());
    // Neighbouring seat numbers get different bags, and the colours repeat every four: seat 6
    // takes index 2, the yellow one.
    static const Color bagColours[] = {
        {0.85f, 0.3f, 0.3f}, {0.3f, 0.55f, 0.85f}, {0.95f, 0.7f, 0.2f}, {0.4f, 0.7f, 0.45f}};
    MeshObject(props.transform(), "Bag", BagMesh(bagColours[seat % 4]),
               {0.26f, -Classroom::kPupilRootHeight, -0.05f});
    Student& student = root.AddComponent<Student>();
    // The effect hangs from Props and not from the root, so Props remains the root's last child.
    student.poisonEffect = &EffectFactory::Stink(props.transform(), {0, 0.75f, 0.15f});
    return student;
}

// Builds the player's pupil and returns pointers to the parts other code needs: camera, throwing
// point, arm and player component. The objects belong to the scene, so the pointers hold as long
// as these do. The starting direction is worked out first because body, camera and PlayerCam all
// need it.
Pupils::PlayerPupil Pupils::MakePlayerPupil(Scene& scene, const Classroom& room, RigMeshCache& cache) {
    PlayerPupil out;
    const Vector3 place = room.seats[static_cast<size_t>(room.playerSeat)];
    GameObject& root = scene.CreateGameObject("Player");
    root.transform().position(place);
    root.tag("Student");
    root.AddComponent<AudioSource>();

    // Start facing the teacher's place at the board.
    const Vector3 toBoard = (room.teachingPos ? room.teachingPos->position() : place + vec::forward) +
                            Vector3(0, 1.1f, 0) - room.playerEye;
    // Yaw is measured from the z axis towards x, hence x comes first: a board as far to the right
    // as it is ahead gives 45 degrees. Without a teaching place the target is one unit ahead of
    // the seat.
    const float yaw = glm::degrees(std::atan2(toBoard.x, toBoard.z));
    // Height against level distance, positive when looking up: a target 4 units away and 0.4
    // higher gives about 5.7 degrees.
    const float pitch =
        glm::degrees(std::atan2(toBoard.y, std::sqrt(toBoard.x * toBoard.x + toBoard.z * toBoard.z)));

    const HumanoidLook look = PlayerLook();
    HumanoidRig body = BuildHumanoid(root.transform(), look, RigPose::Seated, &cache);
    body.root->transform().localPosition({0, -Classroom::kPupilRootHeight, 0});
    // The body takes the yaw alone; tilting it with the view would tip the seated pupil over.
    body.root->transform().localEulerAngles({0, yaw, 0});

    GameObject& cam = GameObject::Create("CamFPS", &root.transform());
    cam.tag("MainCamera");
    cam.transform().position(room.playerEye);
    // Pitch is negated because a positive turn about x tips the view down, while pitch counts
    // upwards.
    cam.transform().rotation(quat::Euler(-pitch, yaw, 0));
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 55;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 40;
    camera.backgroundColor = {0.62f, 0.78f, 0.92f};
    out.camera = &cam;

    // Being a child of the camera, the throwing point follows the view, so a throw starts from the
    // same spot of the screen wherever the player looks.
    GameObject& hand = GameObject::Create("ThrowPos", &cam.transform());
    hand.transform().localPosition(kHandPoint);
    out.throwPos = &hand.transform();

    GameObject& arm = GameObject::Create("FirstPersonArm", &cam.transform());
    arm.transform().localPosition(kElbow);
    // The arm casts no shadow, as it floats before the camera and would throw a loose arm's shadow
    // into the room.
    GameObject& joint = MeshObject(arm.transform(), "Arm", ArmMesh(look), {}, false);
    (void)joint;
    arm.AddComponent<Animator>().controller(CharacterClips::PlayerArmController());
    out.arm = &arm;

    // The trajectory preview: dots shrinking along the path.
    GameObject& trajectory = scene.CreateGameObject("Trajectory");
    Projection& projection = trajectory.AddComponent<Projection>();
    // Needs at least two dots, since the size divides by kPreviewDots - 1. The first is 0.012
    // across and the last 0.042. They enter listCircle in order from the hand outwards and start
    // hidden.
    for (int i = 0; i < kPreviewDots; ++i) {
        GameObject& dot = GameObject::Create("Dot" + std::to_string(i), &trajectory.transform());
        SpriteRenderer& sprite = dot.AddComponent<SpriteRenderer>();
        // Small by the hand, bigger far off, so the whole arc reads at a glance.
        const float size = 0.012f + 0.03f * static_cast<float>(i) / static_cast<float>(kPreviewDots - 1);
        sprite.size = {size, size};
        projection.listCircle.emplace_back(&sprite);
        dot.SetActive(false);
    }

    // Gets the same yaw and pitch the camera was just given, so the view does not jump when this
    // component takes over. The pitch goes in unnegated, counting upwards, unlike the angle passed
    // to the camera's rotation.
    PlayerCam& look_ = root.AddComponent<PlayerCam>();
    look_.playerModel = body.root;
    look_.camFPS = &cam;
    look_.rotationX = yaw;
    look_.rotationY = pitch;
    look_.rotationSpeed = 12;

    // Connects the throw to the pieces made above. The same projection also goes to the sight
    // below, so both work with a single row of dots.
    Player& player = root.AddComponent<Player>();
    player.throwPos = &hand.transform();
    player._force = kPlayerThrowForce;
    player._projection = &projection;
    player.ballProjectionPrefab = Throwables::PreviewBallTemplate();
    player.playerCam = &look_;
    out.player = &player;

    ShotSight& sight = root.AddComponent<ShotSight>();
    sight.player = &player;
    sight.projection = &projection;
    return out;
}
