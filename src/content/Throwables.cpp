/*
 * Builds the models, prefabs and pools behind thrown objects and bullets. BuildObjectPools is the
 * entry that ties them together: for each kind it takes a prefab from ObjectTemplate or
 * BulletTemplate, gives it to a new pool and prewarms that pool. ObjectTemplate gets the mesh and
 * collider radius from LookOf and the Ball component from AddBall, then adds the parts special to
 * some kinds. HeldBody sets up the body for both the thrown objects and the preview ball, which is
 * what keeps their arcs alike.
 */
#include "content/Throwables.h"

#include <array>
#include <string>
#include <vector>

#include "content/CloseUpEffect.h"
#include "content/EffectFactory.h"
#include "content/MeshKit.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/Ball.h"
#include "player/Bullet.h"
#include "player/Diaper.h"
#include "player/FireBox.h"
#include "player/LightningBullet.h"
#include "player/Mouse.h"
#include "player/ObjectPools.h"
#include "player/WaterBall.h"

namespace {

// ---- Looks ------------------------------------------------------------------------------------
// Models are built facing +z (the hand's forward): muzzles point that way.

MeshPtr PaperBallMesh() {
    MeshKit k;
    // Two smaller ellipsoids, off centre and turned, poke through the coarse sphere so that the
    // outline looks crumpled rather than round.
    k.Sphere({0, 0, 0}, 0.045f, Color(0.97f, 0.97f, 0.93f), 6, 4)
        .Ellipsoid({0.02f, 0.015f, 0.01f}, {0.03f, 0.025f, 0.03f}, Color(0.9f, 0.92f, 0.95f), 5, 3,
                   {20, 30, 0})
        .Ellipsoid({-0.018f, -0.01f, 0.015f}, {0.028f, 0.03f, 0.025f}, Color(0.93f, 0.93f, 0.88f), 5, 3,
                   {-15, 60, 10});
    return k.Build("PaperBall");
}

MeshPtr PaperClipMesh() {
    // A rubber-band shooter loaded with a clip.
    MeshKit k;
    const Color wood{0.8f, 0.6f, 0.35f}, band{0.9f, 0.3f, 0.3f}, steel{0.78f, 0.8f, 0.85f};
    // The two bands swap sides between front and back, so they cross over the stock. The three
    // steel bars lie just above them, at y 0.035 against 0.028, and form a U that is open towards
    // the back.
    k.Box({0, -0.03f, -0.02f}, {0.03f, 0.09f, 0.03f}, wood)
        .Box({0, 0.01f, 0.03f}, {0.03f, 0.03f, 0.13f}, wood)
        .Bar({-0.012f, 0.028f, 0.095f}, {0.012f, 0.028f, -0.03f}, 0.006f, band)
        .Bar({0.012f, 0.028f, 0.095f}, {-0.012f, 0.028f, -0.03f}, 0.006f, band)
        .Bar({-0.01f, 0.035f, 0.02f}, {-0.01f, 0.035f, 0.07f}, 0.005f, steel)
        .Bar({0.01f, 0.035f, 0.02f}, {0.01f, 0.035f, 0.07f}, 0.005f, steel)
        .Bar({-0.01f, 0.035f, 0.07f}, {0.01f, 0.035f, 0.07f}, 0.005f, steel);
    return k.Build("PaperClip");
}

MeshPtr EraserMesh() {
    MeshKit k;
    // The two blocks meet at z = 0.01 without a gap or an overlap: -0.015 + 0.025 from the back
    // one, 0.025 - 0.015 from the front one.
    k.Box({0, 0, -0.015f}, {0.05f, 0.03f, 0.05f}, Color(0.98f, 0.55f, 0.65f))
        .Box({0, 0, 0.025f}, {0.05f, 0.03f, 0.03f}, Color(0.35f, 0.55f, 0.95f));
    return k.Build("Eraser");
}

MeshPtr BalloonMesh() {
    MeshKit k;
    // The body reaches down to y = -0.07, so the cone at -0.078, turned half round about x, sits
    // right under it as the knot.
    k.Ellipsoid({0, 0, 0}, {0.065f, 0.07f, 0.065f}, Color(0.3f, 0.65f, 1.0f), 10, 7)
        .Ellipsoid({0.02f, 0.03f, -0.035f}, {0.015f, 0.02f, 0.01f}, Color(0.8f, 0.92f, 1.0f), 5, 3)
        .Cone({0, -0.078f, 0}, 0.014f, 0.02f, Color(0.25f, 0.55f, 0.9f), 6, {180, 0, 0});
    return k.Build("WaterBalloon");
}

MeshPtr MouseMesh() {
    MeshKit k;
    const Color fur{0.62f, 0.62f, 0.66f}, pink{0.98f, 0.65f, 0.7f};
    // The tail is two bars that share the point (0.02, -0.02, -0.13), so it bends without a break;
    // move both ends together.
    k.Ellipsoid({0, 0, -0.01f}, {0.04f, 0.035f, 0.065f}, fur, 8, 5)
        .Ellipsoid({0, 0.005f, 0.055f}, {0.025f, 0.025f, 0.03f}, fur, 6, 4)
        .Sphere({0, 0.005f, 0.085f}, 0.008f, pink, 5, 3)
        .Ellipsoid({0.022f, 0.03f, 0.045f}, {0.016f, 0.016f, 0.005f}, pink, 6, 3)
        .Ellipsoid({-0.022f, 0.03f, 0.045f}, {0.016f, 0.016f, 0.005f}, pink, 6, 3)
        .Sphere({0.012f, 0.015f, 0.075f}, 0.005f, Color(0.05f, 0.05f, 0.05f), 4, 3)
        .Sphere({-0.012f, 0.015f, 0.075f}, 0.005f, Color(0.05f, 0.05f, 0.05f), 4, 3)
        .Bar({0, -0.01f, -0.07f}, {0.02f, -0.02f, -0.13f}, 0.008f, pink)
        .Bar({0.02f, -0.02f, -0.13f}, {0.0f, -0.02f, -0.17f}, 0.006f, pink);
    return k.Build("ToyMouse");
}

MeshPtr BeeHiveMesh() {
    MeshKit k;
    const Color a{0.93f, 0.72f, 0.3f}, b{0.82f, 0.58f, 0.22f};
    for (int i = 0; i < 4; ++i) {
        const float y = -0.045f + 0.03f * static_cast<float>(i);
        // The radius shrinks with the square of i, which rounds the top: 0.06, 0.056, 0.044,
        // 0.024. The centres are 0.03 apart and each ring reaches 0.02 up and down, so neighbours
        // overlap by 0.01 and leave no gap.
        const float r = 0.06f - 0.008f * static_cast<float>(i * i) * 0.5f;
        k.Ellipsoid({0, y, 0}, {r, 0.02f, r}, i % 2 ? a : b, 10, 4);
    }
    k.Ellipsoid({0, -0.03f, 0.055f}, {0.015f, 0.015f, 0.006f}, Color(0.2f, 0.12f, 0.05f), 6, 3);
    return k.Build("BeeHive");
}

MeshPtr ElectricGunMesh() {
    // A chunky toy ray gun.
    MeshKit k;
    const Color body{0.35f, 0.4f, 0.9f}, trim{1.0f, 0.85f, 0.2f}, grip{0.2f, 0.2f, 0.25f};
    // Cylinders stand along y unless turned, as in PoisonMesh, so the 90 degree turn about x lays
    // the barrel and its rings along z, the way the gun points.
    k.Box({0, -0.045f, -0.03f}, {0.03f, 0.08f, 0.035f}, grip, {-15, 0, 0})
        .Ellipsoid({0, 0, 0.01f}, {0.032f, 0.032f, 0.06f}, body, 8, 5)
        .Cylinder({0, 0, 0.07f}, 0.012f, 0.07f, trim, 8, {90, 0, 0})
        .Cylinder({0, 0, 0.045f}, 0.022f, 0.008f, trim, 8, {90, 0, 0})
        .Cylinder({0, 0, 0.065f}, 0.02f, 0.008f, trim, 8, {90, 0, 0})
        .Sphere({0, 0.03f, -0.01f}, 0.012f, Color(0.4f, 1.0f, 0.9f), 6, 4);
    return k.Build("ElectricGun");
}

MeshPtr DiaperMesh() {
    MeshKit k;
    k.Ellipsoid({0, 0, 0}, {0.07f, 0.04f, 0.055f}, Color(0.97f, 0.97f, 0.97f), 8, 5)
        .Box({0, 0.02f, 0}, {0.12f, 0.02f, 0.04f}, Color(0.85f, 0.92f, 1.0f))
        .Ellipsoid({0.01f, 0.03f, 0.015f}, {0.03f, 0.012f, 0.025f}, Color(0.55f, 0.4f, 0.15f), 6, 3);
    return k.Build("Diaper");
}

MeshPtr FireBoxMesh() {
    MeshKit k;
    // The yellow strip is 0.002 wider than the box, and the label at the back is centred at z =
    // -0.0455, just outside the face at -0.045. Faces in the same plane would flicker against each
    // other.
    k.Box({0, 0, 0}, {0.07f, 0.07f, 0.09f}, Color(0.85f, 0.15f, 0.12f))
        .Box({0, 0.036f, 0}, {0.072f, 0.005f, 0.092f}, Color(0.98f, 0.85f, 0.2f))
        .Cylinder({0, 0.01f, 0.06f}, 0.014f, 0.04f, Color(0.3f, 0.3f, 0.32f), 8, {90, 0, 0})
        .Box({0, 0.0f, -0.0455f}, {0.05f, 0.03f, 0.002f}, Color(0.98f, 0.85f, 0.2f));
    return k.Build("FireBox");
}

MeshPtr PoisonMesh() {
    MeshKit k;
    const Color glass{0.35f, 0.85f, 0.35f};
    // The body's top is at y = -0.02 + 0.035 = 0.015, so the sphere of the same radius at 0.016
    // forms the shoulders, with the neck and the stopper stacked above it.
    k.Cylinder({0, -0.02f, 0}, 0.035f, 0.07f, glass, 8)
        .Sphere({0, 0.016f, 0}, 0.035f, glass, 8, 4)
        .Cylinder({0, 0.05f, 0}, 0.012f, 0.03f, glass, 6)
        .Cylinder({0, 0.07f, 0}, 0.014f, 0.015f, Color(0.55f, 0.35f, 0.2f), 6)
        .Box({0, -0.02f, 0.035f}, {0.04f, 0.035f, 0.003f}, Color(0.95f, 0.95f, 0.9f))
        .Sphere({0, -0.015f, 0.0375f}, 0.008f, Color(0.1f, 0.1f, 0.1f), 5, 3);
    return k.Build("Poison");
}

MeshPtr ClipBulletMesh() {
    MeshKit k;
    const Color steel{0.82f, 0.84f, 0.9f};
    // The second side starts at z = -0.02 and the last bar stops at x = 0.004, which leaves one
    // corner open, so the shape reads as bent wire and not as a closed frame.
    k.Bar({-0.008f, 0, -0.025f}, {-0.008f, 0, 0.025f}, 0.005f, steel)
        .Bar({0.008f, 0, -0.02f}, {0.008f, 0, 0.025f}, 0.005f, steel)
        .Bar({-0.008f, 0, 0.025f}, {0.008f, 0, 0.025f}, 0.005f, steel)
        .Bar({-0.008f, 0, -0.025f}, {0.004f, 0, -0.025f}, 0.005f, steel);
    return k.Build("ClipBullet");
}

MeshPtr BoltMesh() {
    MeshKit k;
    const Color glow{0.7f, 0.95f, 1.0f};
    // Each bar starts where the one before ends, so the zigzag is unbroken from z = -0.06 to 0.06.
    k.Bar({0, 0, -0.06f}, {0.015f, 0.01f, -0.02f}, 0.012f, glow)
        .Bar({0.015f, 0.01f, -0.02f}, {-0.012f, -0.005f, 0.02f}, 0.012f, glow)
        .Bar({-0.012f, -0.005f, 0.02f}, {0, 0, 0.06f}, 0.012f, glow)
        .Sphere({0, 0, 0.0f}, 0.02f, Color(1, 1, 0.7f), 6, 4);
    return k.Build("Bolt");
}

// The collider is one sphere whatever the shape, so long parts stick out of it: the mouse's tail
// reaches z = -0.17 with a radius of 0.05.
struct Look {
    MeshPtr mesh;
    float radius;  // of the sphere collider
};

// Ball components by kind.
Ball& AddBall(GameObject& root, ObjectType type) {
    // ObjectTemplate casts the result back to WaterBall and FireBox by the same type value, so
    // these cases must stay in step with its switch; a mismatch would make those static_casts
    // undefined behaviour.
    switch (type) {
        case ObjectType::WaterBall:
            return root.AddComponent<WaterBall>();
        case ObjectType::Mouse:
            return root.AddComponent<Mouse>();
        case ObjectType::Diaper:
            return root.AddComponent<Diaper>();
        case ObjectType::FireBox:
            return root.AddComponent<FireBox>();
        default:
            return root.AddComponent<Ball>();
    }
}

Look LookOf(ObjectType type) {
    // With no default label, a compiler can warn when a new kind is not handled here. A value
    // outside the enumerators falls through to the paper ball's look at the end.
    switch (type) {
        case ObjectType::PaperBall:
            return {PaperBallMesh(), 0.05f};
        case ObjectType::PaperClip:
            return {PaperClipMesh(), 0.05f};
        case ObjectType::Eraser:
            return {EraserMesh(), 0.04f};
        case ObjectType::WaterBall:
            return {BalloonMesh(), 0.07f};
        case ObjectType::Mouse:
            return {MouseMesh(), 0.05f};
        case ObjectType::BeeHive:
            return {BeeHiveMesh(), 0.065f};
        case ObjectType::ElectricGun:
            return {ElectricGunMesh(), 0.05f};
        case ObjectType::Diaper:
            return {DiaperMesh(), 0.065f};
        case ObjectType::FireBox:
            return {FireBoxMesh(), 0.05f};
        case ObjectType::Poison:
            return {PoisonMesh(), 0.05f};
    }
    return {PaperBallMesh(), 0.05f};
}

// Shared by the thrown kinds and the preview ball: a change to the drag or the collision mode here
// reaches both, whereas setting it in one template alone would make the preview differ from the
// real flight.
Rigidbody& HeldBody(GameObject& root, float mass) {
    auto& rb = root.AddComponent<Rigidbody>();
    rb.mass(mass);
    rb.isKinematic(true);  // held in a hand until thrown
    rb.drag(0);
    rb.angularDrag(0.5f);
    // A throw crosses the room in a fraction of a second: sweep it so it cannot skip the teacher.
    rb.collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    return rb;
}

}  // namespace

// The mesh and the name are made once here and captured by value, so the builder does not depend
// on this call's locals, and each run of it uses the same mesh.
PrefabPtr Throwables::ObjectTemplate(ObjectType type) {
    Look look = LookOf(type);
    const std::string name(ObjectTypeName(type));
    return MakePrefab(name, [type, look, name](GameObject& root) {
        root.tag("Ball");
        // Never in the way of the look rays or the preview's aim check.
        root.layer(Layers::IgnoreRaycast);
        Rigidbody& rb = HeldBody(root, kMass);
        root.AddComponent<SphereCollider>().radius(look.radius);
        GameObject& model = GameObject::Create("Model", &root.transform());
        AddMeshRenderer(model, look.mesh);

        Ball& ball = AddBall(root, type);
        ball.type = type;
        ball._rb = &rb;
        // This has to come before the switch below, because the FireBox case dereferences
        // spawnBulletPos. The fire box's point is raised by 0.01 to line up with the nozzle in
        // FireBoxMesh, whose tip is at z = 0.06 + 0.02 = 0.08, so the flame starts 0.02 in front
        // of it.
        if (Ball::IsStraght(type) || type == ObjectType::FireBox) {
            GameObject& muzzle = GameObject::Create("Muzzle", &root.transform());
            muzzle.transform().localPosition({0, type == ObjectType::FireBox ? 0.01f : 0.0f, 0.1f});
            ball.spawnBulletPos = &muzzle.transform();
        }
        switch (type) {
            case ObjectType::WaterBall: {
                // The cast holds because AddBall adds a WaterBall for this kind. The splash is a
                // child of the root and so travels with the balloon; unlike the bees below, it is
                // not activated here.
                auto& balloon = static_cast<WaterBall&>(ball);
                balloon.model = &model;
                balloon.hitFx = &EffectFactory::Preset(root.transform(), "Splash", ParticlePresets::Splash);
                break;
            }
            case ObjectType::FireBox:
                static_cast<FireBox&>(ball).flameEffect = &EffectFactory::FlameJet(*ball.spawnBulletPos, {});
                break;
            case ObjectType::Mouse: {
                // The agent's size follows the mouse's collider: the same radius of 0.05, and a
                // height of 0.1, which is its diameter.
                auto& agent = root.AddComponent<NavMeshAgent>();
                agent.speed(2.5f);
                agent.acceleration(20);
                agent.angularSpeed(720);
                agent.radius(0.05f);
                agent.height(0.1f);
                agent.enabled(false);  // flies as a body first; the agent takes over on landing
                break;
            }
            case ObjectType::BeeHive: {
                // The bees come along, a small swarm round the hive while it is in the player's hand.
                GameObject& bees = EffectFactory::Preset(root.transform(), "Bees", ParticlePresets::Bees);
                bees.SetActive(true);
                ParticleSystem* swarm = bees.GetComponent<ParticleSystem>();
                // About twice the hive's collider radius of 0.065, so that the bees circle outside
                // the model instead of inside it.
                swarm->shapeRadius = 0.12f;
                root.AddComponent<CloseUpEffect>().effect = swarm;
                break;
            }
            default:
                break;
        }
    });
}

// Both bullets share the body and trigger set-up; the flag picks the mesh, the radius, the
// component and the effects. Speed is set on the component and not on the body, since the body is
// kinematic and is not driven by forces.
PrefabPtr Throwables::BulletTemplate(bool lightning) {
    MeshPtr mesh = lightning ? BoltMesh() : ClipBulletMesh();
    return MakePrefab(lightning ? "LightningBullet" : "Bullet", [lightning, mesh](GameObject& root) {
        root.tag("Bullet");
        root.layer(Layers::IgnoreRaycast);
        auto& rb = root.AddComponent<Rigidbody>();
        rb.isKinematic(true);  // moved by its own code
        rb.useGravity(false);
        auto& c = root.AddComponent<SphereCollider>();
        c.radius(lightning ? 0.06f : 0.04f);
        c.isTrigger(true);
        GameObject& model = GameObject::Create("Model", &root.transform());
        MeshRenderer& r = AddMeshRenderer(model, mesh, false);
        // The bolt keeps its glow colours whatever the scene's lighting, while the clip is shaded
        // like other objects.
        r.unlit = lightning;
        if (lightning) {
            auto& bullet = root.AddComponent<LightningBullet>();
            bullet.speed = kLightningSpeed;
            bullet.explosionFx =
                &EffectFactory::Preset(root.transform(), "Explosion", ParticlePresets::Lightning);
            ParticleSystem* spark = bullet.explosionFx->GetComponent<ParticleSystem>();
            // The explosion and the crackle come from the same Lightning preset. This one is cut
            // down to a single run of 0.6 s, while the crackle is active from the start and only
            // has its rate and speed changed.
            spark->looping = false;
            spark->duration = 0.6f;
            // A crackle trails the bolt.
            GameObject& trail = EffectFactory::Preset(root.transform(), "Crackle", ParticlePresets::Lightning);
            trail.SetActive(true);
            ParticleSystem* t = trail.GetComponent<ParticleSystem>();
            t->rateOverTime = 30;
            t->startSpeed = {0.3f, 1.0f};
        } else {
            root.AddComponent<Bullet>().speed = kBulletSpeed;
        }
    });
}

// There is no model child, so nothing is drawn. The collider has a fixed radius of 0.05, which
// equals that of most kinds but not of the balloon at 0.07: the path of the centre matches, the
// moment of contact can differ slightly.
PrefabPtr Throwables::PreviewBallTemplate() {
    return MakePrefab("PreviewBall", [](GameObject& root) {
        root.tag("Ball");
        root.layer(Layers::IgnoreRaycast);
        Rigidbody& rb = HeldBody(root, kMass);
        root.AddComponent<SphereCollider>().radius(0.05f);
        Ball& ball = root.AddComponent<Ball>();
        ball._rb = &rb;
    });
}

namespace {

// Fills a pool with idle copies up front, so that no object is made in the middle of a throw.
void Prewarm(ItemPoolManager& pool, int count) {
    // All the copies are taken out before the first goes back. If each were returned at once, the
    // pool could hand out the same copy again, and a count of 4 might leave it with a single
    // object. Null results are skipped, so fewer than count may be made.
    std::vector<ItemPool*> made;
    for (int i = 0; i < count; ++i)
        if (ItemPool* item = pool.GetPrefabInstance()) made.push_back(item);
    for (ItemPool* item : made) pool.ReturnToPool(item);
}

// Idle copies made at the start: the player throws paper balls about once a second and each stays
// out 15 s; classmates use every kind now and then.
int PrewarmCount(ObjectType type) {
    // One throw a second with 15 s out means about 15 paper balls in use at a time, so 20 copies
    // leave about 5 spare.
    return type == ObjectType::PaperBall ? Throwables::kPrewarmPaperBalls : Throwables::kPrewarmOthers;
}

}  // namespace

ObjectPools& Throwables::BuildObjectPools(Scene& scene) {
    GameObject& go = scene.CreateGameObject("ObjectPools");
    ObjectPools& pools = go.AddComponent<ObjectPools>();
    // Pools are appended in the order of k, so an index into listPool is the ObjectType's value.
    // This needs the enumerators to run from 0 without gaps up to kObjectTypeCount - 1.
    for (int k = 0; k < kObjectTypeCount; ++k) {
        const auto type = static_cast<ObjectType>(k);
        GameObject& p = GameObject::Create(std::string(ObjectTypeName(type)) + "Pool", &go.transform());
        auto& pool = p.AddComponent<ItemPoolManager>();
        // The prefab and the limit are set before Prewarm, which already asks the pool for
        // instances. The limit of 32 is above the largest prewarm count of 20.
        pool.prefab = ObjectTemplate(type);
        pool.maxItemInPool = 32;
        Prewarm(pool, PrewarmCount(type));
        pools.listPool.emplace_back(&pool);
    }
    // The order matters here too: the plain bullets' pool gets index 0 and the lightning one index
    // 1.
    for (bool lightning : {false, true}) {
        GameObject& p = GameObject::Create(lightning ? "LightningBulletPool" : "BulletPool", &go.transform());
        auto& pool = p.AddComponent<ItemPoolManager>();
        pool.prefab = BulletTemplate(lightning);
        pool.maxItemInPool = 32;
        Prewarm(pool, kPrewarmOthers);
        pools.listBulletPool.emplace_back(&pool);
    }
    return pools;
}
