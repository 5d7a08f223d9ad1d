/*
 * Turns a look (colours, scale and flags) into a tree of joints with low-poly meshes on them. The
 * mesh functions draw in their own joint's space with the pivot at the origin: limbs hang along
 * -y, the front is +z and the left side is -x. BuildRigMeshes and BuildHumanoid both take their
 * lengths from RigMeasures::Scaled, so a limb's mesh ends where the next joint is placed; changing
 * a length in only one of them opens a gap. Left and right limbs share a mesh, and a RigMeshCache
 * extends the sharing to other characters.
 */
#include "content/HumanoidRig.h"

#include <cmath>

#include "content/MeshKit.h"
#include "content/Palette.h"

namespace {

// Alpha is kept. A factor above 1 brightens and can push a channel past 1, since nothing is
// clamped here.
Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Children's heads are big for their bodies and their limbs chunky: the cartoon proportions read
// well on a small screen.
float HeadScale(float s) {
    // The square root shrinks the head more slowly than the body: at scale 0.64 the head is drawn
    // at 0.8, a quarter bigger in proportion. At scale 1 nothing changes.
    return std::sqrt(s);
}
// Thickens the arms and enlarges the hands of looks below 0.95; the thighs and shins do not use
// it. Face puts its pink cheeks on at the same threshold, so the two should move together.
float Chunk(const HumanoidLook& l) {
    return l.scale < 0.95f ? 1.3f : 1.0f;
}

MeshPtr PelvisMesh(const HumanoidLook& l, const RigMeasures& m) {
    MeshKit k;
    const float s = l.scale;
    // A monkey in trousers shows her fur; in a dress, the dress.
    const Color cloth = l.monkey && !l.skirt ? l.skin : l.trousers;
    k.Box({0, 0, 0}, Vector3(0.3f, 0.15f, 0.19f) * s, cloth);
    // The hem disc has the cone's base radius and a darker tone, so it reads as the skirt's edge.
    // The thighs are separate meshes on their own joints and swing inside the skirt, which does
    // not bend with them.
    if (l.skirt) {
        // An A-line skirt down to the knees; its narrow top hides inside the waist.
        k.Cone({0, -0.02f * s, 0}, 0.25f * s, 0.6f * s, cloth, 12);
        k.Cylinder({0, -0.31f * s, 0}, 0.25f * s, 0.02f * s, Shade(cloth, 0.85f), 12);
    }
    if (l.monkey) k.Ellipsoid({0, 0.02f * s, 0.07f * s}, Vector3(0.11f, 0.09f, 0.05f) * s, l.face, 8, 5);
    (void)m;
    return k.Build(l.name + ".Pelvis");
}

MeshPtr TorsoMesh(const HumanoidLook& l, const RigMeasures& m) {
    MeshKit k;
    const float s = l.scale;
    const Color shirt = l.monkey && !l.skirt ? l.skin : l.shirt;
    // The torso length is already scaled, so t / 0.46f is the rig's scale again, 0.46 being the
    // adult torso. Heights below can thus be written in adult metres: at scale 0.7, t is 0.322 and
    // 0.11 becomes 0.077. If the adult torso in RigMeasures changes, these divisors have to
    // follow.
    const float t = m.torso;
    k.Box({0, 0.11f * t / 0.46f, 0}, Vector3(0.29f, 0.24f, 0.18f) * s, shirt);
    k.Box({0, 0.32f * t / 0.46f, 0}, Vector3(0.35f, 0.24f, 0.2f) * s, shirt);
    // Rounded shoulders.
    k.Capsule({0, t - 0.05f * s, 0}, 0.075f * s, 0.44f * s, shirt, 8, {0, 0, 90});
    // Collar and a tie, brooch or belly patch.
    if (l.monkey) {
        // For a monkey this is the belly patch, or with a skirt a slightly brighter panel on the
        // dress. The brooch and the tie below are kept for people, with and without a skirt.
        k.Ellipsoid({0, 0.26f * t / 0.46f, 0.08f * s}, Vector3(0.11f, 0.14f, 0.04f) * s,
                    l.skirt ? Shade(l.shirt, 1.1f) : l.face, 8, 5);
    }
    k.Box({0, t - 0.02f * s, 0.075f * s}, Vector3(0.16f, 0.05f, 0.06f) * s, Shade(l.accent, 1.05f));
    if (l.skirt && !l.monkey) {
        k.Sphere({0.07f * s, t - 0.12f * s, 0.105f * s}, 0.018f * s, Palette::kBrass, 6, 4);
    } else if (!l.monkey) {
        k.Box({0, t - 0.16f * s, 0.102f * s}, Vector3(0.045f, 0.22f, 0.012f) * s, l.accent);
    }
    return k.Build(l.name + ".Torso");
}

// The base under every hair style. Positions are in adult head metres and multiplied by h, as in
// the other head functions, so hair, face and skull keep fitting at any scale.
void HairCap(MeshKit& k, const HumanoidLook& l, float h) {
    k.Ellipsoid(Vector3(0, 0.225f, -0.028f) * h, Vector3(0.118f, 0.105f, 0.125f) * h, l.hair, 12, 7);
    // Fringe over the forehead.
    k.Ellipsoid(Vector3(0, 0.262f, 0.07f) * h, Vector3(0.1f, 0.035f, 0.05f) * h, l.hair, 10, 4);
}

// HeadMesh calls this for people only. The switch has no default, so a style added without a case
// here gets just the cap.
void Hair(MeshKit& k, const HumanoidLook& l, float h) {
    HairCap(k, l, h);
    switch (l.hairStyle) {
        case HairStyle::Bun:
            k.Sphere(Vector3(0, 0.3f, -0.1f) * h, 0.06f * h, l.hair, 8, 6);
            break;
        case HairStyle::Short:
            k.Box(Vector3(0.1f, 0.17f, 0.0f) * h, Vector3(0.03f, 0.07f, 0.06f) * h, l.hair);
            k.Box(Vector3(-0.1f, 0.17f, 0.0f) * h, Vector3(0.03f, 0.07f, 0.06f) * h, l.hair);
            break;
        case HairStyle::Spiky:
            for (int i = 0; i < 5; ++i) {
                // Five spikes fan out at -40, -20, 0, 20 and 40 degrees. The sideways offset is
                // 0.08 * sin(a), about 0.051 at the ends, and each cone leans by 0.6 of its angle,
                // so 24 degrees there. Odd spikes sit 0.01 further back to break up the row.
                const float a = -40.f + 20.f * static_cast<float>(i);
                k.Cone(Vector3(0.04f * std::sin(glm::radians(a)) * 2, 0.31f,
                               -0.02f - 0.01f * static_cast<float>(i % 2)) *
                           h,
                       0.035f * h, 0.09f * h, l.hair, 6, {-25, 0, -a * 0.6f});
            }
            break;
        case HairStyle::Long:
            k.Box(Vector3(0, 0.12f, -0.085f) * h, Vector3(0.22f, 0.24f, 0.07f) * h, l.hair);
            k.Box(Vector3(0.105f, 0.14f, -0.02f) * h, Vector3(0.035f, 0.2f, 0.09f) * h, l.hair);
            k.Box(Vector3(-0.105f, 0.14f, -0.02f) * h, Vector3(0.035f, 0.2f, 0.09f) * h, l.hair);
            break;
        case HairStyle::Pigtails:
            k.Capsule(Vector3(0.13f, 0.17f, -0.04f) * h, 0.035f * h, 0.16f * h, l.hair, 6, {0, 0, 25});
            k.Capsule(Vector3(-0.13f, 0.17f, -0.04f) * h, 0.035f * h, 0.16f * h, l.hair, 6, {0, 0, -25});
            k.Sphere(Vector3(0.11f, 0.24f, -0.04f) * h, 0.022f * h, l.accent, 6, 4);
            k.Sphere(Vector3(-0.11f, 0.24f, -0.04f) * h, 0.022f * h, l.accent, 6, 4);
            break;
        case HairStyle::Curly:
            for (int i = 0; i < 9; ++i) {
                // Nine curls 40 degrees apart round the crown. sin(a * 3) lifts and lowers them in
                // three waves, and the tones alternate; as nine is odd, the first and last curl
                // are neighbours of the same darker tone.
                const float a = glm::radians(40.f * static_cast<float>(i));
                k.Sphere(Vector3(0.095f * std::cos(a), 0.29f + 0.015f * std::sin(a * 3),
                                 -0.03f + 0.08f * std::sin(a)) *
                             h,
                         0.045f * h, Shade(l.hair, i % 2 ? 1.0f : 0.9f), 6, 4);
            }
            break;
    }
}

void Face(MeshKit& k, const HumanoidLook& l, float h) {
    // Depth of the eyes. The monkey's pale face patch bulges out of the skull, so her eyes need to
    // sit further forward or they would sink into it. Pupils, brows and glasses are placed
    // relative to this value and move with it.
    const float zf = l.monkey ? 0.122f : 0.108f;
    for (float side : {-1.f, 1.f}) {
        k.Ellipsoid(Vector3(0.042f * side, 0.182f, zf) * h, Vector3(0.024f, 0.027f, 0.012f) * h,
                    Color(1, 1, 1), 8, 4);
        k.Ellipsoid(Vector3(0.044f * side, 0.18f, zf + 0.009f) * h, Vector3(0.013f, 0.016f, 0.008f) * h,
                    Palette::kEye, 6, 4);
        // Multiplying the tilt by side mirrors the brows. A monkey has no hair mesh, so her brow
        // colour comes from the fur.
        k.Box(Vector3(0.045f * side, 0.222f, zf - 0.004f) * h, Vector3(0.042f, 0.009f, 0.012f) * h,
              l.monkey ? Shade(l.skin, 0.6f) : Shade(l.hair, 0.8f), {0, 0, side * -6.f});
    }
    if (l.monkey) {
        k.Ellipsoid(Vector3(0, 0.128f, 0.115f) * h, Vector3(0.062f, 0.042f, 0.045f) * h, Shade(l.face, 1.04f),
                    8, 5);
        k.Ellipsoid(Vector3(-0.014f, 0.14f, 0.158f) * h, Vector3(0.007f, 0.005f, 0.004f) * h, Palette::kEye,
                    4, 3);
        k.Ellipsoid(Vector3(0.014f, 0.14f, 0.158f) * h, Vector3(0.007f, 0.005f, 0.004f) * h, Palette::kEye, 4,
                    3);
        k.Box(Vector3(0, 0.108f, 0.152f) * h, Vector3(0.05f, 0.008f, 0.01f) * h, Palette::kMouth);
    } else {
        k.Ellipsoid(Vector3(0, 0.155f, 0.12f) * h, Vector3(0.016f, 0.02f, 0.018f) * h, Shade(l.skin, 0.94f),
                    6, 4);
        k.Box(Vector3(0, 0.118f, 0.108f) * h, Vector3(0.045f, 0.012f, 0.012f) * h, Palette::kMouth);
        if (l.scale < 0.95f) {
            k.Ellipsoid(Vector3(0.07f, 0.14f, 0.088f) * h, Vector3(0.02f, 0.014f, 0.01f) * h,
                        Color(0.98f, 0.62f, 0.6f), 6, 3);
            k.Ellipsoid(Vector3(-0.07f, 0.14f, 0.088f) * h, Vector3(0.02f, 0.014f, 0.01f) * h,
                        Color(0.98f, 0.62f, 0.6f), 6, 3);
        }
    }
    if (l.glasses) {
        const Color frame{0.15f, 0.12f, 0.12f};
        for (float side : {-1.f, 1.f}) {
            // The frame floats 0.018 in front of the eye's centre so that the pupils do not poke
            // through. Four bars make the square lens; the fifth starts at its outer edge, picked
            // by side * r, and runs back to the ear.
            const Vector3 c = Vector3(0.045f * side, 0.183f, zf + 0.018f) * h;
            const float r = 0.032f * h, t = 0.007f * h;
            k.Bar(c + Vector3(-r, r, 0), c + Vector3(r, r, 0), t, frame);
            k.Bar(c + Vector3(-r, -r, 0), c + Vector3(r, -r, 0), t, frame);
            k.Bar(c + Vector3(-r, -r, 0), c + Vector3(-r, r, 0), t, frame);
            k.Bar(c + Vector3(r, -r, 0), c + Vector3(r, r, 0), t, frame);
            k.Bar(c + Vector3(side * r, 0, 0), Vector3(0.112f * side, 0.19f, 0.02f) * h, t, frame);
        }
        // The bridge spans the inner lens edges: the lens centre at 0.045 less the half width of
        // 0.032 gives 0.013 on either side.
        k.Bar(Vector3(-0.013f, 0.186f, zf + 0.018f) * h, Vector3(0.013f, 0.186f, zf + 0.018f) * h, 0.007f * h,
              frame);
    }
}

// The origin is the base of the neck, where the Head joint sits on top of the torso. It uses
// HeadScale in place of the look's scale throughout, neck included. The monkey gets ears, a tuft
// and a band where people get Hair.
MeshPtr HeadMesh(const HumanoidLook& l) {
    MeshKit k;
    const float h = HeadScale(l.scale);
    k.Cylinder(Vector3(0, 0.04f, 0) * h, 0.045f * h, 0.09f * h, l.skin, 8);
    if (l.monkey) {
        k.Ellipsoid(Vector3(0, 0.18f, 0.0f) * h, Vector3(0.115f, 0.12f, 0.115f) * h, l.skin, 12, 8);
        k.Ellipsoid(Vector3(0, 0.175f, 0.07f) * h, Vector3(0.085f, 0.085f, 0.06f) * h, l.face, 10, 6);
        for (float side : {-1.f, 1.f}) {
            k.Ellipsoid(Vector3(0.122f * side, 0.19f, -0.005f) * h, Vector3(0.025f, 0.045f, 0.045f) * h,
                        l.skin, 8, 5);
            k.Ellipsoid(Vector3(0.13f * side, 0.19f, 0.005f) * h, Vector3(0.012f, 0.03f, 0.03f) * h, l.face,
                        6, 4);
        }
        k.Sphere(Vector3(0, 0.295f, -0.07f) * h, 0.045f * h, Shade(l.skin, 0.85f), 8, 5);
        k.Box(Vector3(0, 0.305f, -0.03f) * h, Vector3(0.09f, 0.03f, 0.03f) * h, l.accent, {20, 0, 0});
    } else {
        k.Ellipsoid(Vector3(0, 0.18f, 0.005f) * h, Vector3(0.105f, 0.122f, 0.112f) * h, l.skin, 12, 8);
        k.Ellipsoid(Vector3(0.108f, 0.175f, 0.0f) * h, Vector3(0.015f, 0.028f, 0.02f) * h,
                    Shade(l.skin, 0.95f), 6, 4);
        k.Ellipsoid(Vector3(-0.108f, 0.175f, 0.0f) * h, Vector3(0.015f, 0.028f, 0.02f) * h,
                    Shade(l.skin, 0.95f), 6, 4);
        Hair(k, l, h);
    }
    Face(k, l, h);
    return k.Build(l.name + ".Head");
}

MeshPtr UpperArmMesh(const HumanoidLook& l, const RigMeasures& m) {
    MeshKit k;
    const float s = l.scale;
    // The capsule is centred on the bone but 0.1 * s longer, so it reaches past the shoulder and
    // the elbow. The overlap with its neighbours keeps the joints closed when a clip bends them;
    // the forearm, thigh and shin do the same. Chunk widens the radius only, never the length,
    // because the next joint's place depends on that.
    k.Capsule({0, -m.upperArm * 0.5f, 0}, 0.05f * s * Chunk(l), m.upperArm + 0.1f * s,
              l.monkey && !l.skirt ? l.skin : l.shirt, 8);
    return k.Build(l.name + ".UpperArm");
}

MeshPtr ForearmMesh(const HumanoidLook& l, const RigMeasures& m) {
    MeshKit k;
    const float s = l.scale;
    // Without long sleeves the forearm is bare even in a shirt or dress. The cuff sits just above
    // the wrist and is wider than an adult forearm, so it shows as a band.
    const Color c = l.longSleeves ? l.shirt : l.skin;
    k.Capsule({0, -m.forearm * 0.5f, 0}, 0.042f * s * Chunk(l), m.forearm + 0.08f * s, c, 8);
    if (l.longSleeves)
        k.Cylinder({0, -m.forearm + 0.01f * s, 0}, 0.047f * s, 0.03f * s, Shade(l.accent, 0.9f), 8);
    return k.Build(l.name + ".Forearm");
}

MeshPtr HandMesh(const HumanoidLook& l) {
    MeshKit k;
    // Chunk goes into the whole scale here, not only the thickness, as no further joint hangs from
    // the hand: a look of scale 0.7 gets hands of 0.91. The small capsule towards +z is the thumb,
    // and being centred in x it lets one mesh serve both hands.
    const float s = l.scale * Chunk(l);
    const Color c = l.monkey ? l.face : l.skin;
    k.Ellipsoid(Vector3(0, -0.05f, 0) * s, Vector3(0.038f, 0.055f, 0.024f) * s, c, 8, 5);
    k.Capsule(Vector3(0, -0.035f, 0.03f) * s, 0.012f * s, 0.05f * s, c, 6, {-50, 0, 0});
    return k.Build(l.name + ".Hand");
}

MeshPtr ThighMesh(const HumanoidLook& l, const RigMeasures& m) {
    MeshKit k;
    const float s = l.scale;
    // Under a skirt the legs are a much darker tone of its colour. ShinMesh repeats this choice,
    // and the two must agree or the leg changes colour at the knee.
    const Color c = l.monkey ? l.skin : (l.skirt ? Shade(l.trousers, 0.55f) : l.trousers);
    k.Capsule({0, -m.thigh * 0.5f, 0}, 0.068f * s, m.thigh + 0.12f * s, c, 8);
    return k.Build(l.name + ".Thigh");
}

MeshPtr ShinMesh(const HumanoidLook& l, const RigMeasures& m) {
    MeshKit k;
    const float s = l.scale;
    const Color c = l.monkey ? l.skin : (l.skirt ? Shade(l.trousers, 0.55f) : l.trousers);
    k.Capsule({0, -m.shin * 0.5f, 0}, 0.052f * s, m.shin + 0.08f * s, c, 8);
    const Color shoe = l.monkey ? l.face : l.shoes;
    // The shoe runs from the heel behind the ankle to the toe in front: with 0.16 and 0.07 it is
    // 0.23 long and centred 0.045 forward.
    const float length = m.toe + m.heel, middle = (m.toe - m.heel) * 0.5f;
    k.Box({0, -m.shin - 0.02f * s, middle}, Vector3(0.1f * s, 0.07f * s, length - 0.01f * s), shoe);
    // 0.0075 is half the slab's thickness of 0.015, which puts the underside exactly m.sole below
    // the ankle. A standing adult then meets the floor: 0.04 + 0.42 + 0.4 + 0.06 is the hip height
    // of 0.92. The slab is also a little longer and wider than the shoe, so it shows as a rim.
    k.Box({0, -m.shin - m.sole + 0.0075f * s, middle}, Vector3(0.105f * s, 0.015f * s, length),
          Shade(shoe, 0.6f));
    return k.Build(l.name + ".Shin");
}

MeshPtr TailMesh(const HumanoidLook& l) {
    MeshKit k;
    const float s = l.scale;
    // An S-curve behind the hips, in adult metres. The bars thin by 8 percent of the first one's
    // width per segment, ending at 0.68 of it, and the balls fill the corners between them.
    const Vector3 pts[] = {{0, 0, 0},         {0, -0.12f, -0.12f}, {0, -0.1f, -0.3f},
                           {0, 0.08f, -0.4f}, {0, 0.28f, -0.38f},  {0, 0.36f, -0.26f}};
    for (size_t i = 0; i + 1 < std::size(pts); ++i)
        k.Bar(pts[i] * s, pts[i + 1] * s, 0.045f * s * (1.0f - 0.08f * static_cast<float>(i)), l.skin);
    for (const Vector3& p : pts) k.Sphere(p * s, 0.026f * s, l.skin, 6, 4);
    return k.Build(l.name + ".Tail");
}

// A null mesh still makes the joint, only without a renderer. That keeps the paths in RigPaths
// valid for a look without an upper body, where head and arms are bare joints.
Transform& Joint(Transform& parent, const char* name, const Vector3& localPosition, MeshPtr mesh,
                 const Vector3& euler = {}) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().localPosition(localPosition);
    if (euler != Vector3(0)) go.transform().localEulerAngles(euler);
    if (mesh) AddMeshRenderer(go, std::move(mesh));
    return go.transform();
}

}  // namespace

// Starts from the adult defaults and multiplies them field by field. A length added to the struct
// has to be added here too, or it stays adult-sized on small rigs.
RigMeasures RigMeasures::Scaled(float s) {
    RigMeasures m;
    m.hipHeight *= s;
    m.spineOffset *= s;
    m.torso *= s;
    m.shoulderWidth *= s;
    m.upperArm *= s;
    m.forearm *= s;
    m.hand *= s;
    m.hipWidth *= s;
    m.legDrop *= s;
    m.thigh *= s;
    m.shin *= s;
    m.sole *= s;
    m.toe *= s;
    m.heel *= s;
    m.seatHeight *= s;
    return m;
}

// Parts the look has not got keep their null pointers, which Joint accepts. The tail depends on
// the monkey flag alone, not on upperBody.
RigMeshSet BuildRigMeshes(const HumanoidLook& look) {
    const RigMeasures m = RigMeasures::Scaled(look.scale);
    RigMeshSet set;
    set.pelvis = PelvisMesh(look, m);
    if (look.upperBody) {
        set.torso = TorsoMesh(look, m);
        set.head = HeadMesh(look);
        set.upperArm = UpperArmMesh(look, m);
        set.forearm = ForearmMesh(look, m);
        set.hand = HandMesh(look);
    }
    set.thigh = ThighMesh(look, m);
    set.shin = ShinMesh(look, m);
    if (look.monkey) set.tail = TailMesh(look);
    return set;
}

// Only the name is compared: a second look with the same name but other colours or scale gets the
// first one's meshes. The returned reference survives later calls, because std::map does not move
// its entries when it grows.
const RigMeshSet& RigMeshCache::Get(const HumanoidLook& look) {
    auto it = sets_.find(look.name);
    if (it == sets_.end()) it = sets_.emplace(look.name, BuildRigMeshes(look)).first;
    return it->second;
}

HumanoidRig BuildHumanoid(Transform& parent, const HumanoidLook& look, RigPose pose, RigMeshCache* cache) {
    // Holds the meshes when there is no cache. It is declared out here because the reference below
    // may point at it until the last joint is built.
    RigMeshSet own;
    if (!cache) own = BuildRigMeshes(look);
    const RigMeshSet& meshes = cache ? cache->Get(look) : own;
    HumanoidRig rig;
    const RigMeasures m = RigMeasures::Scaled(look.scale);
    rig.measures = m;
    const bool seated = pose == RigPose::Seated;

    GameObject& root = GameObject::Create(look.name, &parent);
    rig.root = &root;
    Transform& hips =
        Joint(root.transform(), "Hips", {0, seated ? m.seatHeight : m.hipHeight, 0}, meshes.pelvis);
    Transform& spine = Joint(hips, "Spine", {0, m.spineOffset, 0}, meshes.torso);
    rig.hips = &hips;
    rig.spine = &spine;
    rig.head = &Joint(spine, "Head", {0, m.torso, 0}, meshes.head);

    // Seated pupils rest their forearms on the desk; standing characters let their arms hang.
    const Vector3 armRest = seated ? Vector3(-25, 0, 0) : Vector3(0, 0, 6);
    // Seated, -25 at the shoulder and -65 at the elbow add up to -90, so the forearm lies level
    // while the upper arm slopes forward.
    const Vector3 forearmRest = seated ? Vector3(-65, 0, 0) : Vector3(-8, 0, 0);
    // The shoulder pivot is 0.05 * scale below the neck, the height of the rounded shoulders in
    // TorsoMesh. The left arm negates the z angle so both arms lean outwards alike.
    rig.armL = &Joint(spine, "ArmL", {-m.shoulderWidth, m.torso - 0.05f * look.scale, 0}, meshes.upperArm,
                      {armRest.x, armRest.y, -armRest.z});
    rig.forearmL = &Joint(*rig.armL, "ForearmL", {0, -m.upperArm, 0}, meshes.forearm, forearmRest);
    rig.handL = &Joint(*rig.forearmL, "HandL", {0, -m.forearm, 0}, meshes.hand);
    rig.armR =
        &Joint(spine, "ArmR", {m.shoulderWidth, m.torso - 0.05f * look.scale, 0}, meshes.upperArm, armRest);
    rig.forearmR = &Joint(*rig.armR, "ForearmR", {0, -m.upperArm, 0}, meshes.forearm, forearmRest);
    rig.handR = &Joint(*rig.forearmR, "HandR", {0, -m.forearm, 0}, meshes.hand);

    // The thigh turns level and the shin turns back by the same 90 degrees, so the lower leg hangs
    // straight down.
    const Vector3 legRest = seated ? Vector3(-90, 0, 0) : Vector3(0);
    const Vector3 shinRest = seated ? Vector3(90, 0, 0) : Vector3(0);
    rig.legL = &Joint(hips, "LegL", {-m.hipWidth, -m.legDrop, 0}, meshes.thigh, legRest);
    rig.shinL = &Joint(*rig.legL, "ShinL", {0, -m.thigh, 0}, meshes.shin, shinRest);
    rig.legR = &Joint(hips, "LegR", {m.hipWidth, -m.legDrop, 0}, meshes.thigh, legRest);
    rig.shinR = &Joint(*rig.legR, "ShinR", {0, -m.thigh, 0}, meshes.shin, shinRest);
    // The only joint that may be missing: rig.tail stays null unless the look is a monkey.
    if (meshes.tail)
        rig.tail = &Joint(hips, "Tail", {0, -0.02f * look.scale, -0.1f * look.scale}, meshes.tail);
    return rig;
}
