// A whole engine frame of a classroom with 25 pupils walking about on NavMeshAgent components:
// the scene is built from surface and obstacle components the way the game's builders do it.
#include <benchmark/benchmark.h>

#include <string>

#include "support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurfaceBox.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/NavigationSystem.h"

namespace {

constexpr float kHalfX = 5.0f, kHalfZ = 4.0f;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kPupils = 25;

long g_walks = 0;

// Walks to a random free spot of the room, and to another once there: what the game's idle pupils do.
class Wanderer : public Component {
public:
    void Start() override { agent_ = GetComponent<NavMeshAgent>(); }
    void Update() override {
        NavMeshAgent& a = *agent_;
        if (a.pathPending() || a.remainingDistance() > a.stoppingDistance() || a.velocity() != Vector3(0))
            return;
        NavMeshHit hit;
        const Vector3 spot{Random::Range(-kHalfX, kHalfX), 0, Random::Range(-kHalfZ, kHalfZ)};
        if (Navigation::SamplePosition(spot, hit, 1.0f) && a.SetDestination(hit.position)) ++g_walks;
    }

private:
    NavMeshAgent* agent_ = nullptr;
};

void Box(const std::string& name, const Vector3& position, const Vector3& size, float yaw = 0) {
    GameObject& go = GameObject::Create(name);
    go.transform().position(position);
    go.transform().eulerAngles({0, yaw, 0});
    auto& box = go.AddComponent<NavMeshObstacle>();
    box.center({0, size.y / 2, 0});
    box.size(size);
}

// Walls round a 10 x 8 m room, four rows of four pupil desks with 1 m aisles, the teacher's desk in
// front, and the pupils spread over the aisles.
void BuildClassroom(Scene&) {
    GameObject& floor = GameObject::Create("Floor");
    auto& surface = floor.AddComponent<NavMeshSurfaceBox>();
    surface.center({0, -0.05f, 0});
    surface.size({2 * kHalfX + 0.6f, 0.1f, 2 * kHalfZ + 0.6f});
    Box("Wall N", {0, 0, kHalfZ + 0.1f}, {2 * kHalfX + 0.4f, 3, 0.2f});
    Box("Wall S", {0, 0, -kHalfZ - 0.1f}, {2 * kHalfX + 0.4f, 3, 0.2f});
    Box("Wall E", {kHalfX + 0.1f, 0, 0}, {0.2f, 3, 2 * kHalfZ + 0.4f});
    Box("Wall W", {-kHalfX - 0.1f, 0, 0}, {0.2f, 3, 2 * kHalfZ + 0.4f});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            Box("Desk", {-3.3f + 2.2f * col, 0, -2.7f + 1.6f * row}, {1.2f, 0.75f, 0.6f});
    Box("Teacher's desk", {0, 0, 3.3f}, {1.8f, 0.8f, 0.7f}, 8.0f);
    for (int i = 0; i < kPupils; ++i) {
        GameObject& pupil = GameObject::Create("Pupil " + std::to_string(i));
        pupil.transform().position(
            {-4.4f + 1.1f * static_cast<float>(i % 9), 0, -3.5f + 1.6f * static_cast<float>(i / 9)});
        auto& agent = pupil.AddComponent<NavMeshAgent>();
        agent.speed(2.0f);
        agent.stoppingDistance(0.1f);
        pupil.AddComponent<Wanderer>();
    }
}

void BM_EngineFrame25NavMeshAgents(benchmark::State& state) {
    Random::InitState(1234);
    Engine engine;
    engine.RegisterScene("Classroom", BuildClassroom);
    Scene* scene = engine.LoadSceneNow("Classroom");
    for (int i = 0; i < 600; ++i)
        engine.Step(kDt);  // ten seconds in: everyone is on their second or third walk
    const NavigationSystem& nav = scene->GetSystem<NavigationSystem>();
    const long walksBefore = g_walks;
    const long allocationsBefore = alloc_counter::Total();
    for (auto _ : state) engine.Step(kDt);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(alloc_counter::Total() - allocationsBefore) / frames;
    // Walks started per simulated second: shows the pupils really get where they are going.
    state.counters["walks_per_s"] = static_cast<double>(g_walks - walksBefore) / (frames * kDt);
    state.counters["builds"] = nav.buildCount();
    state.counters["agents"] = nav.crowd() ? nav.crowd()->agentCount() : 0;
}
BENCHMARK(BM_EngineFrame25NavMeshAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
