// Physics costs: one fixed step of a room with 50 bodies, the throw preview's per-frame work in
// its own hand-stepped world (made and destroyed, or reused), and the common queries. Each
// reports heap allocations per operation, counting every malloc-family call (Bullet's too).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

namespace {

struct Headless {
    Headless() {
        Log::SetConsole(false);
        Random::InitState(7);
        engine = std::make_unique<Engine>();
        engine->RegisterScene("Room", [](Scene&) {});
        room = engine->LoadSceneNow("Room");
    }
    ~Headless() { engine.reset(); }
    std::unique_ptr<Engine> engine;
    Scene* room = nullptr;
};

GameObject& StaticBox(Scene& s, const char* name, Vector3 pos, Vector3 size) {
    GameObject& g = s.CreateGameObject(name);
    g.transform().position(pos);
    g.AddComponent<BoxCollider>().size(size);
    return g;
}

void BuildRoom(Scene& s) {
    StaticBox(s, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    StaticBox(s, "WallN", {0, 1.5f, 5.25f}, {10, 3, 0.5f});
    StaticBox(s, "WallS", {0, 1.5f, -5.25f}, {10, 3, 0.5f});
    StaticBox(s, "WallE", {5.25f, 1.5f, 0}, {0.5f, 3, 10});
    StaticBox(s, "WallW", {-5.25f, 1.5f, 0}, {0.5f, 3, 10});
    for (int i = 0; i < 6; ++i)
        StaticBox(s, "Desk", {-3.f + 1.2f * static_cast<float>(i), 0.4f, 1}, {0.8f, 0.8f, 0.6f});
}

void Scatter(std::vector<GameObject*>& bodies) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        GameObject* g = bodies[i];
        g->transform().position(
            {Random::Range(-4.f, 4.f), Random::Range(1.f, 4.f), Random::Range(-4.f, 4.f)});
        Rigidbody* rb = g->GetComponent<Rigidbody>();
        rb->velocity({Random::Range(-3.f, 3.f), Random::Range(0.f, 4.f), Random::Range(-3.f, 3.f)});
        rb->WakeUp();
    }
}

std::vector<GameObject*> FillRoom(Scene& s, int count) {
    std::vector<GameObject*> bodies;
    for (int i = 0; i < count; ++i) {
        GameObject& g = s.CreateGameObject("Thing");
        if (i % 2)
            g.AddComponent<SphereCollider>().radius(0.15f);
        else
            g.AddComponent<BoxCollider>().size({0.3f, 0.2f, 0.4f});
        g.AddComponent<Rigidbody>().mass(0.5f);
        bodies.push_back(&g);
    }
    Scatter(bodies);
    return bodies;
}

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(alloc_counter::Total() - before) /
                                                     static_cast<double>(state.iterations()));
}

// (a) One fixed step with 50 bodies falling, tumbling and bouncing off walls and desks. They are
// thrown back up every 100 steps (outside the timing) so most of them stay awake.
void BM_FixedStep50BodiesActive(benchmark::State& state) {
    Headless h;
    BuildRoom(*h.room);
    std::vector<GameObject*> bodies = FillRoom(*h.room, 50);
    PhysicsWorld& world = h.room->GetSystem<PhysicsWorld>();
    for (int i = 0; i < 200; ++i) world.FixedStep(0.02f);  // warm up: every pair, manifold and buffer
    Scatter(bodies);
    int n = 0;
    const long long before = alloc_counter::Total();
    for (auto _ : state) {
        world.FixedStep(0.02f);
        if (++n % 100 == 0) {
            state.PauseTiming();
            Scatter(bodies);
            state.ResumeTiming();
        }
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_FixedStep50BodiesActive)->Unit(benchmark::kMicrosecond);

// The same room once everything has come to rest (and fallen asleep).
void BM_FixedStep50BodiesResting(benchmark::State& state) {
    Headless h;
    BuildRoom(*h.room);
    FillRoom(*h.room, 50);
    PhysicsWorld& world = h.room->GetSystem<PhysicsWorld>();
    for (int i = 0; i < 1500; ++i) world.FixedStep(0.02f);
    const long long before = alloc_counter::Total();
    for (auto _ : state) world.FixedStep(0.02f);
    ReportAllocations(state, before);
}
BENCHMARK(BM_FixedStep50BodiesResting)->Unit(benchmark::kMicrosecond);

// The throw preview: a "Simulation" scene with its own world holding a ground and a target.
struct Preview {
    explicit Preview(Headless& h) {
        sim = &SceneManager::CreateScene("Simulation", true);
        StaticBox(*sim, "Ground", {0, -0.5f, 0}, {20, 1, 20});
        StaticBox(*sim, "Teacher", {0, 1, 8}, {0.6f, 2, 0.3f});
        world = &sim->GetSystem<PhysicsWorld>();
        (void)h;
    }
    GameObject& MakeGhost() {
        GameObject& g = sim->CreateGameObject("Ghost");
        g.transform().position(start);
        g.AddComponent<SphereCollider>().radius(0.05f);
        g.AddComponent<Rigidbody>().mass(0.1f);
        return g;
    }
    // The throw itself and one fixed step per dot, reading the position each time.
    float Fly(GameObject& ghost) {
        Rigidbody* rb = ghost.GetComponent<Rigidbody>();
        rb->isKinematic(false);
        rb->velocity(Vector3(0));
        rb->angularVelocity(Vector3(0));
        rb->AddForce(impulse, ForceMode::Impulse);
        float sum = 0;
        for (int i = 0; i < 30; ++i) {
            world->Simulate(0.02f);
            sum += ghost.transform().position().z;
        }
        return sum;
    }
    Scene* sim;
    PhysicsWorld* world;
    Vector3 start{0, 1.2f, 0};
    Vector3 impulse{0, 0.3f, 1.2f};
};

// (b) As the preview is written: a fresh ghost every frame, destroyed at the end of the frame.
void BM_ThrowPreviewCreateDestroy(benchmark::State& state) {
    Headless h;
    Preview p(h);
    Time::timeScale(0);  // the frame that flushes the destroy runs no fixed steps of its own
    auto once = [&] {
        GameObject& ghost = p.MakeGhost();
        benchmark::DoNotOptimize(p.Fly(ghost));
        Destroy(ghost);
        h.engine->Step(1.f / 60.f);
    };
    for (int i = 0; i < 50; ++i) once();
    const long long before = alloc_counter::Total();
    for (auto _ : state) once();
    ReportAllocations(state, before);
}
BENCHMARK(BM_ThrowPreviewCreateDestroy)->Unit(benchmark::kMicrosecond);

// (b') One ghost kept for good: deactivated, re-placed and reactivated each frame.
void BM_ThrowPreviewReuseGhost(benchmark::State& state) {
    Headless h;
    Preview p(h);
    GameObject& ghost = p.MakeGhost();
    auto once = [&] {
        ghost.SetActive(false);
        ghost.transform().SetPositionAndRotation(p.start, quat::identity);
        ghost.SetActive(true);
        benchmark::DoNotOptimize(p.Fly(ghost));
    };
    for (int i = 0; i < 50; ++i) once();
    const long long before = alloc_counter::Total();
    for (auto _ : state) once();
    ReportAllocations(state, before);
}
BENCHMARK(BM_ThrowPreviewReuseGhost)->Unit(benchmark::kMicrosecond);

// (b'') The ghost stays active and is only moved back (a teleport) before each throw.
void BM_ThrowPreviewTeleportGhost(benchmark::State& state) {
    Headless h;
    Preview p(h);
    GameObject& ghost = p.MakeGhost();
    auto once = [&] {
        ghost.transform().SetPositionAndRotation(p.start, quat::identity);
        benchmark::DoNotOptimize(p.Fly(ghost));
    };
    for (int i = 0; i < 50; ++i) once();
    const long long before = alloc_counter::Total();
    for (auto _ : state) once();
    ReportAllocations(state, before);
}
BENCHMARK(BM_ThrowPreviewTeleportGhost)->Unit(benchmark::kMicrosecond);

// One simulated step of the preview world alone (the 30-dot loop is 30 of these).
void BM_PreviewWorldStep(benchmark::State& state) {
    Headless h;
    Preview p(h);
    GameObject& ghost = p.MakeGhost();
    ghost.GetComponent<Rigidbody>()->useGravity(false);
    ghost.GetComponent<Rigidbody>()->velocity({0, 0, 1e-4f});
    for (int i = 0; i < 50; ++i) p.world->Simulate(0.02f);
    const long long before = alloc_counter::Total();
    for (auto _ : state) p.world->Simulate(0.02f);
    ReportAllocations(state, before);
}
BENCHMARK(BM_PreviewWorldStep);

void BM_RaycastInRoom(benchmark::State& state) {
    Headless h;
    BuildRoom(*h.room);
    FillRoom(*h.room, 50);
    PhysicsWorld& world = h.room->GetSystem<PhysicsWorld>();
    for (int i = 0; i < 100; ++i) world.FixedStep(0.02f);
    RaycastHit hit;
    int k = 0;
    const long long before = alloc_counter::Total();
    for (auto _ : state) {
        const float x = -4.f + 0.1f * static_cast<float>(k++ % 80);
        benchmark::DoNotOptimize(world.Raycast({x, 1.6f, -4.9f}, {0, -0.2f, 1}, hit, 20.f));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_RaycastInRoom);

void BM_OverlapSphereInRoom(benchmark::State& state) {
    Headless h;
    BuildRoom(*h.room);
    FillRoom(*h.room, 50);
    PhysicsWorld& world = h.room->GetSystem<PhysicsWorld>();
    for (int i = 0; i < 500; ++i) world.FixedStep(0.02f);
    std::vector<Collider*> found;
    found.reserve(64);
    int k = 0;
    const long long before = alloc_counter::Total();
    for (auto _ : state) {
        const float x = -4.f + 0.1f * static_cast<float>(k++ % 80);
        benchmark::DoNotOptimize(world.OverlapSphere({x, 0.3f, 0}, 1.f, found));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_OverlapSphereInRoom);

}  // namespace

BENCHMARK_MAIN();
