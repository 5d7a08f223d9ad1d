// Per-frame costs of the shell and the pools: a bus post, a pool round trip and a frame of waiting
// routines. Each reports heap allocations per operation; in steady state they should be 0.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "player/ItemPoolManager.h"
#include "support/AllocationCounter.h"
#include "shell/Observer.h"


namespace {
// A headless engine with one empty active scene, for the length of one benchmark.
struct BenchEngine {
    BenchEngine() {
        Log::SetConsole(false);
        engine = std::make_unique<Engine>();
        engine->RegisterScene("Bench", [](Scene&) {});
        engine->LoadSceneNow("Bench");
    }
    std::unique_ptr<Engine> engine;
};

// Counts the allocations made inside the timed loop only.
class AllocationMeter {
public:
    void Start() { start_ = alloc_counter::Total(); }
    void Report(benchmark::State& state) const {
        const double made = static_cast<double>(alloc_counter::Total() - start_);
        state.counters["allocs/op"] = benchmark::Counter(
            made / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    }

private:
    long long start_ = 0;
};

class Listener : public Component {
public:
    void OnMoneyChange() { ++calls; }
    long long calls = 0;
};

void BM_ObserverNotify10Listeners(benchmark::State& state) {
    BenchEngine e;
    Observer& bus = Observer::Instance();
    std::vector<Listener*> listeners;
    for (int i = 0; i < 10; ++i) {
        Listener& l = GameObject::Create("listener").AddComponent<Listener>();
        bus.AddObserver(ObserverKey::MoneyChange, {l, &Listener::OnMoneyChange});
        listeners.push_back(&l);
    }
    bus.Notify(ObserverKey::MoneyChange);  // warm the scratch list
    AllocationMeter meter;
    meter.Start();
    for (auto _ : state) bus.Notify(ObserverKey::MoneyChange);
    meter.Report(state);
    benchmark::DoNotOptimize(listeners[9]->calls);
}
BENCHMARK(BM_ObserverNotify10Listeners);

void BM_ItemPoolHandOutAndReturn(benchmark::State& state) {
    BenchEngine e;
    ItemPoolManager& pool = GameObject::Create("PaperBallPool").AddComponent<ItemPoolManager>();
    pool.prefab = MakePrefab("PaperBall", [](GameObject& root) { root.AddComponent<ItemPool>(); });
    pool.GetInstance()->ReturnToPool();  // the first hand-out copies the template
    AllocationMeter meter;
    meter.Start();
    for (auto _ : state) {
        ItemPool* item = pool.GetInstance();
        benchmark::DoNotOptimize(item);
        item->ReturnToPool();
    }
    meter.Report(state);
}
BENCHMARK(BM_ItemPoolHandOutAndReturn);

class Waiter : public Component {
public:
    void Start() override { StartCoroutine(IEWait()); }
    Routine IEWait() {
        for (;;) {
            ++frames;
            co_await NextFrame{};
        }
    }
    long long frames = 0;
};

void BM_Step1000WaitingRoutines(benchmark::State& state) {
    BenchEngine e;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 1000; ++i) waiters.push_back(&GameObject::Create("waiter").AddComponent<Waiter>());
    for (int i = 0; i < 3; ++i) e.engine->Step(1.f / 60.f);  // Start, first wait, first resume
    AllocationMeter meter;
    meter.Start();
    for (auto _ : state) e.engine->Step(1.f / 60.f);
    meter.Report(state);
    if (waiters.back()->frames < static_cast<long long>(state.iterations()))
        state.SkipWithError("routines did not resume");
}
BENCHMARK(BM_Step1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
