// What a player waits for between screens: building the next scene and running its first frame,
// for the boot screen to the main menu and the main menu to "Chapter 1". Headless, with the null
// renderer and the null audio device, as the chapter frame benchmark runs; the scene left behind is
// torn down inside the measured step, as it is in the game.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/NullRenderer.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"
#include "shell/Prefs.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Game {
    std::unique_ptr<Engine> engine;

    Game() {
        Log::SetConsole(false);
        KeyValueStore::Install(std::make_unique<MemoryStore>());
        Prefs::Save_Complete_Tutorial(true);  // a returning player: no first-run pages
        auto analytics = std::make_unique<RecordingAnalytics>();
        analytics->SetAnalyticsCollectionEnabled(false);
        Analytics::Install(std::move(analytics));
        AudioBackend::Emplace<NullAudioBackend>().SetRecording(false);
        Random::InitState(7);
        engine = std::make_unique<Engine>();
        engine->AddSystem<AudioSystem>();
        engine->AddSystem<InputSystem>().SetScreenSize({1280, 720});
        engine->AddSystem<EventSystem>();
        engine->AddSystem<TweenManager>();
        auto& ui = engine->AddSystem<UISystem>();
        auto& render = engine->AddSystem<RenderSystem>(std::make_unique<NullRenderer>(glm::ivec2(1280, 720)));
        ui.SetScreenSize({1280, 720});
        render.SetOverlay([&ui](RenderFrame& frame, glm::ivec2 size) { ui.AppendTo(frame, size); });
        RegisterGameScenes(*engine);
    }
    ~Game() {
        engine->Quit();
        engine.reset();
        AudioBackend::Install(nullptr);
        Analytics::Install(nullptr);
        KeyValueStore::Install(nullptr);
    }
    void Enter(const std::string& scene) {
        engine->LoadSceneNow(scene);
        engine->Step(kDt);
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

// Each iteration stands on `from` (untimed), then changes to `to` and runs its first frame (timed).
void SceneChange(benchmark::State& state, const char* from, const char* to) {
    Game& g = TheGame();
    g.Enter(from);  // the first visit builds what later visits reuse (sounds, meshes, pools)
    g.Enter(to);
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.Enter(from);
        g.engine->RunFor(0.25f, kDt);
        const long long before = alloc_counter::Total();
        state.ResumeTiming();
        g.Enter(to);
        state.PauseTiming();
        allocations += alloc_counter::Total() - before;
        state.ResumeTiming();
    }
    state.counters["allocs/change"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_BootToMainMenu(benchmark::State& state) { SceneChange(state, "Loading", "MainMenu"); }
BENCHMARK(BM_BootToMainMenu)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_MainMenuToChapter(benchmark::State& state) { SceneChange(state, "MainMenu", "Chapter 1"); }
BENCHMARK(BM_MainMenuToChapter)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
