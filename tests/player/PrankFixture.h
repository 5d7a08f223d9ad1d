#pragma once
// A headless classroom in miniature: a floor, the ten kinds' pools and the two bullet pools with
// small physical templates, a teacher that counts hits, a main camera, recorded analytics and a
// silent mixer. Tests add only what they look at.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "classroom/Boss.h"
#include "classroom/GameManager.h"
#include "content/GameContent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Prefab.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurfaceBox.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/TweenManager.h"
#include "player/Ball.h"
#include "player/Bullet.h"
#include "player/Diaper.h"
#include "player/FireBox.h"
#include "player/LightningBullet.h"
#include "player/Mouse.h"
#include "player/ObjectPools.h"
#include "player/WaterBall.h"
#include "shell/GameLayers.h"
#include "support/EngineTest.h"

namespace prank {

// A template for one kind: a 5 cm sphere tagged "Ball" on a kinematic 1 kg body, with a muzzle
// 10 cm ahead for the kinds that fire or aim.
template <class T>
PrefabPtr BallTemplate(ObjectType type) {
    return MakePrefab(std::string(ObjectTypeName(type)), [type](GameObject& root) {
        root.tag("Ball");
        root.layer(Layers::IgnoreRaycast);  // never in the way of the camera's aim check
        auto& rb = root.AddComponent<Rigidbody>();
        rb.mass(1.0f);
        rb.isKinematic(true);
        auto& shape = root.AddComponent<SphereCollider>();
        shape.radius(0.05f);
        // A walked mouse stands on the floor: its agent puts its origin on the surface.
        if constexpr (std::is_same_v<T, Mouse>) shape.center({0, 0.05f, 0});
        GameObject& muzzle = GameObject::Create("Muzzle", &root.transform());
        muzzle.transform().localPosition({0, 0, 0.1f});
        T& ball = root.AddComponent<T>();
        ball.type = type;
        ball._rb = &rb;
        ball.spawnBulletPos = &muzzle.transform();
        if constexpr (std::is_same_v<T, WaterBall>) {
            GameObject& model = GameObject::Create("Balloon", &root.transform());
            GameObject& splash = GameObject::Create("Splash", &root.transform());
            splash.SetActive(false);
            ball.model = &model;
            ball.hitFx = &splash;
        }
        if constexpr (std::is_same_v<T, FireBox>) {
            GameObject& flame = GameObject::Create("Flame", &root.transform());
            flame.SetActive(false);
            ball.flameEffect = &flame;
        }
        if constexpr (std::is_same_v<T, Mouse>) {
            auto& agent = root.AddComponent<NavMeshAgent>();
            agent.speed(3.5f);
            agent.radius(0.05f);
            agent.height(0.1f);
            agent.enabled(false);  // thrown as a body first
        }
    });
}

template <class T>
PrefabPtr BulletTemplate(const char* name) {
    return MakePrefab(name, [](GameObject& root) {
        root.tag("Bullet");
        root.layer(Layers::IgnoreRaycast);
        auto& rb = root.AddComponent<Rigidbody>();
        rb.isKinematic(true);
        auto& c = root.AddComponent<SphereCollider>();
        c.radius(0.03f);
        c.isTrigger(true);
        T& bullet = root.AddComponent<T>();
        bullet.speed = 3;
        if constexpr (std::is_same_v<T, LightningBullet>) {
            GameObject& fx = GameObject::Create("Explosion", &root.transform());
            fx.SetActive(false);
            bullet.explosionFx = &fx;
        }
    });
}

class PrankTest : public EngineTest {
protected:
    void SetUp() override {
        KeyValueStore::Install(std::make_unique<MemoryStore>());
        auto recorder = std::make_unique<RecordingAnalytics>();
        analytics = recorder.get();
        Analytics::Install(std::move(recorder));
        audio = &AudioBackend::Emplace<NullAudioBackend>();
        EngineTest::SetUp();
        // The engine's reset after each test leaves only its built-in layers.
        RegisterGameLayers();
        engine->AddSystem<AudioSystem>();
        engine->AddSystem<TweenManager>();
        GameManager::currentChapter = 1;
    }

    // A 20 x 20 m floor with its top at y = 0, walkable and on the layer "Ground".
    GameObject& Floor() {
        GameObject& g = GameObject::Create("Floor");
        g.layer(GameLayers::Ground);
        g.transform().position({0, -0.5f, 0});
        g.AddComponent<BoxCollider>().size({20, 1, 20});
        auto& nav = g.AddComponent<NavMeshSurfaceBox>();
        nav.size({20, 1, 20});
        return g;
    }

    ObjectPools& Pools() {
        GameObject& go = GameObject::Create("ObjectPools");
        ObjectPools& pools = go.AddComponent<ObjectPools>();
        for (int k = 0; k < kObjectTypeCount; ++k) {
            const auto type = static_cast<ObjectType>(k);
            GameObject& p = GameObject::Create(std::string(ObjectTypeName(type)) + "Pool", &go.transform());
            auto& pool = p.AddComponent<ItemPoolManager>();
            switch (type) {
                case ObjectType::WaterBall:
                    pool.prefab = BallTemplate<WaterBall>(type);
                    break;
                case ObjectType::Mouse:
                    pool.prefab = BallTemplate<Mouse>(type);
                    break;
                case ObjectType::Diaper:
                    pool.prefab = BallTemplate<Diaper>(type);
                    break;
                case ObjectType::FireBox:
                    pool.prefab = BallTemplate<FireBox>(type);
                    break;
                default:
                    pool.prefab = BallTemplate<Ball>(type);
                    break;
            }
            pools.listPool.emplace_back(&pool);
        }
        for (int b = 0; b < 2; ++b) {
            GameObject& p = GameObject::Create(b ? "LightningPool" : "BulletPool", &go.transform());
            auto& pool = p.AddComponent<ItemPoolManager>();
            pool.prefab = b ? BulletTemplate<LightningBullet>("Lightning") : BulletTemplate<Bullet>("Bullet");
            pools.listBulletPool.emplace_back(&pool);
        }
        return pools;
    }

    // The teacher: a 0.6 x 1.8 x 0.6 box tagged "Boss" standing at `at`, on a kinematic body.
    Boss& Teacher(const Vector3& at) {
        GameObject& t = GameObject::Create("Teacher");
        t.tag("Boss");
        t.layer(GameLayers::Boss);
        t.transform().position(at);
        t.AddComponent<Rigidbody>().isKinematic(true);
        t.AddComponent<BoxCollider>().size({0.6f, 1.8f, 0.6f});
        t.AddComponent<AudioSource>();
        return t.AddComponent<Boss>();
    }

    GameObject& MakeCamera(const Vector3& at, const Vector3& lookAt) {
        GameObject& c = GameObject::Create("Main Camera");
        c.tag("MainCamera");
        c.AddComponent<Camera>();
        c.transform().position(at);
        c.transform().LookAt(lookAt);
        return c;
    }

    static bool InPool(const Component& c) { return !c.gameObject().activeSelf(); }
    int Points() const { return GameManager::Instance().currentPoint; }

    RecordingAnalytics* analytics = nullptr;
    NullAudioBackend* audio = nullptr;
};

}  // namespace prank
