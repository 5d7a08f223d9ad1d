#pragma once
// The jointed humanoid every character is made of: hips, spine, head, arms with forearms and
// hands, legs with shins, and a tail for the monkey. Each joint is an object carrying the
// low-poly mesh of its body part, so a clip that turns a joint moves the part with it. Joint
// names are fixed (see RigPaths): the clips of CharacterClips address them by path.
#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/render/Mesh.h"

enum class HairStyle { Bun, Short, Spiky, Long, Pigtails, Curly };

struct HumanoidLook {
    std::string name = "Pupil";  // names the model and its meshes
    float scale = 1;             // 1: an adult of 1.7 m; pupils are smaller
    Color skin{0.98f, 0.82f, 0.68f};
    Color hair{0.3f, 0.2f, 0.12f};
    HairStyle hairStyle = HairStyle::Short;
    Color shirt{0.3f, 0.5f, 0.8f};
    Color accent{0.9f, 0.2f, 0.2f};  // tie, collar, brooch
    Color trousers{0.2f, 0.24f, 0.36f};
    Color shoes{0.22f, 0.18f, 0.17f};
    bool skirt = false;
    bool longSleeves = false;
    bool glasses = false;
    bool monkey = false;              // fur all over, a pale face, round ears and a tail
    Color face{0.93f, 0.78f, 0.62f};  // the monkey's face and belly
    bool upperBody = true;  // the player's own body is only hips and legs: the camera sits above them
};

// Paths of the joints below the model root, as the clips address them.
namespace RigPaths {
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kSpine = "Hips/Spine";
inline constexpr const char* kHead = "Hips/Spine/Head";
inline constexpr const char* kArmL = "Hips/Spine/ArmL";
inline constexpr const char* kForearmL = "Hips/Spine/ArmL/ForearmL";
inline constexpr const char* kHandL = "Hips/Spine/ArmL/ForearmL/HandL";
inline constexpr const char* kArmR = "Hips/Spine/ArmR";
inline constexpr const char* kForearmR = "Hips/Spine/ArmR/ForearmR";
inline constexpr const char* kHandR = "Hips/Spine/ArmR/ForearmR/HandR";
inline constexpr const char* kLegL = "Hips/LegL";
inline constexpr const char* kShinL = "Hips/LegL/ShinL";
inline constexpr const char* kLegR = "Hips/LegR";
inline constexpr const char* kShinR = "Hips/LegR/ShinR";
inline constexpr const char* kTail = "Hips/Tail";
}  // namespace RigPaths

// Lengths of an adult rig (scale 1), in metres.
struct RigMeasures {
    float hipHeight = 0.92f;  // standing, the soles on the floor: legDrop + thigh + shin + sole
    float spineOffset = 0.06f;
    float torso = 0.46f;  // spine joint to the base of the neck
    float shoulderWidth = 0.2f;
    float upperArm = 0.29f;
    float forearm = 0.25f;
    float hand = 0.1f;
    float hipWidth = 0.095f;
    float legDrop = 0.04f;  // hip joints below the hips
    float thigh = 0.42f;
    float shin = 0.4f;
    // The shoe, from the ankle (the end of the shin): its sole's depth below it, and how far the
    // toe reaches forward and the heel back.
    float sole = 0.06f;
    float toe = 0.16f;
    float heel = 0.07f;
    float seatHeight = 0.45f;  // hips above the floor when seated (scaled with the rig)

    static RigMeasures Scaled(float s);
};

struct HumanoidRig {
    GameObject* root = nullptr;  // the model: Animator and BossAnimation go here
    Transform* hips = nullptr;
    Transform* spine = nullptr;
    Transform* head = nullptr;
    Transform* armL = nullptr;
    Transform* forearmL = nullptr;
    Transform* handL = nullptr;
    Transform* armR = nullptr;
    Transform* forearmR = nullptr;
    Transform* handR = nullptr;
    Transform* legL = nullptr;
    Transform* shinL = nullptr;
    Transform* legR = nullptr;
    Transform* shinR = nullptr;
    Transform* tail = nullptr;
    RigMeasures measures;
};

enum class RigPose { Standing, Seated };

// The body-part meshes of one look (empty pointers for parts the look has not got).
struct RigMeshSet {
    MeshPtr pelvis, torso, head, upperArm, forearm, hand, thigh, shin, tail;
};
RigMeshSet BuildRigMeshes(const HumanoidLook& look);

// Builds each look's meshes once, so a class of pupils sharing a few looks shares their meshes.
// Looks are told apart by name.
class RigMeshCache {
public:
    const RigMeshSet& Get(const HumanoidLook& look);

private:
    std::map<std::string, RigMeshSet> sets_;
};

// A model named look.name under `parent`, standing or seated (its rest pose: what clips leave alone).
HumanoidRig BuildHumanoid(Transform& parent, const HumanoidLook& look, RigPose pose,
                          RigMeshCache* cache = nullptr);
