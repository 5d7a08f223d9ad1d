// Navigation costs in a furnished classroom: building its mesh, and a frame of 25 walking agents.
// Heap allocations are counted (AllocationCounter.h) so a frame's heap traffic shows up.
#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <vector>

#include "support/AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

namespace {

constexpr float kHalfX = 5.0f, kHalfZ = 4.0f;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kAgents = 25;

// Walls round a 10 x 8 m room, four rows of four pupil desks with 1 m aisles, and the teacher's
// desk in front.
NavMeshInput Classroom() {
    NavMeshInput in;
    in.floorBoxes.push_back({{0, -0.05f, 0}, {kHalfX + 0.3f, 0.05f, kHalfZ + 0.3f}, 0});
    in.obstacles.push_back({{0, 1.5f, kHalfZ + 0.1f}, {kHalfX + 0.2f, 1.5f, 0.1f}, 0});
    in.obstacles.push_back({{0, 1.5f, -kHalfZ - 0.1f}, {kHalfX + 0.2f, 1.5f, 0.1f}, 0});
    in.obstacles.push_back({{kHalfX + 0.1f, 1.5f, 0}, {0.1f, 1.5f, kHalfZ + 0.2f}, 0});
    in.obstacles.push_back({{-kHalfX - 0.1f, 1.5f, 0}, {0.1f, 1.5f, kHalfZ + 0.2f}, 0});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            in.obstacles.push_back(
                {{-3.3f + 2.2f * col, 0.375f, -2.7f + 1.6f * row}, {0.6f, 0.375f, 0.3f}, 0});
    in.obstacles.push_back(
        {{0, 0.4f, 3.3f}, {0.9f, 0.4f, 0.35f}, 8.0f});  // turned a little, as the teacher left it
    return in;
}

struct Walkers {
    NavMesh mesh = NavMesh::Build(Classroom());
    NavCrowd crowd{mesh};
    std::vector<NavAgentId> ids;
    std::mt19937 rng{1234};
    std::uniform_real_distribution<float> x{-kHalfX, kHalfX}, z{-kHalfZ, kHalfZ};
    long arrivals = 0;

    Walkers() {
        NavAgentParams p;
        p.speed = 2.0f;
        p.stoppingDistance = 0.1f;
        for (int i = 0; i < kAgents; ++i) {
            const auto spot = RandomSpot();
            ids.push_back(crowd.AddAgent(spot ? *spot : glm::vec3(0), p).id());
        }
    }

    std::optional<glm::vec3> RandomSpot() { return mesh.SamplePosition({x(rng), 0, z(rng)}, 1.0f); }

    // One game frame: give a new goal to whoever has arrived, then move everyone.
    void Frame() {
        for (const NavAgentId id : ids) {
            NavAgent& a = *crowd.Get(id);
            if (a.hasPath() || a.remainingDistance() > a.stoppingDistance() || a.velocity() != glm::vec3(0))
                continue;
            if (const auto spot = RandomSpot(); spot && a.SetDestination(*spot)) ++arrivals;
        }
        crowd.Step(kDt);
    }
};

void BM_BuildClassroomNavMesh(benchmark::State& state) {
    const NavMeshInput input = Classroom();
    int polys = 0;
    const long allocationsBefore = alloc_counter::Total();
    for (auto _ : state) {
        NavMesh mesh = NavMesh::Build(input);
        polys = mesh.polygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polys;
    // Loading may allocate; shown to prove the counting works at all.
    state.counters["allocs_per_build"] =
        static_cast<double>(alloc_counter::Total() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildClassroomNavMesh)->Unit(benchmark::kMillisecond);

// Retargeting plus Step, as the game pays for it each frame.
void BM_CrowdFrame25(benchmark::State& state) {
    Walkers w;
    for (int i = 0; i < 600; ++i) w.Frame();  // ten seconds in: everyone is on their second or third walk
    const long arrivalsBefore = w.arrivals;
    const long allocationsBefore = alloc_counter::Total();
    for (auto _ : state) w.Frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(alloc_counter::Total() - allocationsBefore) / frames;
    // Walks finished per simulated second: shows the agents really get where they are going.
    state.counters["arrivals_per_s"] = static_cast<double>(w.arrivals - arrivalsBefore) / (frames * kDt);
}
BENCHMARK(BM_CrowdFrame25)->Unit(benchmark::kMicrosecond);

void BM_CrowdStepOnly25(benchmark::State& state) {
    Walkers w;
    for (int i = 0; i < 600; ++i) w.Frame();
    for (const NavAgentId id : w.ids) {  // everyone on a long walk so nobody idles during the timing
        NavAgent& a = *w.crowd.Get(id);
        a.SetDestination({-a.position().x, 0, -a.position().z});
    }
    const long allocationsBefore = alloc_counter::Total();
    for (auto _ : state) w.crowd.Step(kDt);
    state.counters["allocs_per_frame"] =
        static_cast<double>(alloc_counter::Total() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdStepOnly25)->Unit(benchmark::kMicrosecond)->Iterations(120);

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
