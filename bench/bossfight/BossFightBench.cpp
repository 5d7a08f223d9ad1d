// One frame of "Boss Fighter 1" as the game plays it: the boss at her skill cycle (smashes and
// salvos), the four pupils roaming, grabbing and throwing, the player walking to and fro, and six
// loose objects kept in flight at the back of the room. Headless, with the null renderer. A class
// that is beaten down is revived at once, and the boss never falls, so the fight goes on.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "FrameMeter.h"
#include "GameEngine.h"
#include "bossfight/BF1Boss.h"
#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1UI.h"
#include "bossfight/DropObject.h"
#include "classroom/UIManager.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "screens/BasePanel.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kInFlight = 6;
constexpr size_t kMaxRecordedFrames = 1 << 20;

// Throws each of its objects up again at the back of the room once it has come down.
class Juggler : public Component {
public:
    std::vector<Ref<DropObject>> objects;
    long throws = 0;

    void Update() override {
        for (size_t i = 0; i < objects.size(); ++i) {
            DropObject* d = objects[i].get();
            if (d && d->transform().position().y < 0.2f && !d->InUse) Launch(*d, static_cast<int>(i));
        }
    }
    void Launch(DropObject& d, int i) {
        d.StopAllCoroutines();  // no respawn: it stays with the juggler
        d.body()->velocity(Vector3(0));
        d.transform().position({-1.5f + 0.6f * static_cast<float>(i), 1.0f, -3.3f});
        d.Drop(Vector3(0.02f * static_cast<float>(i % 3 - 1), 1.0f, 0.05f));
        ++throws;
    }
};

struct Fight {
    std::unique_ptr<Engine> engine;
    Juggler* juggler = nullptr;
    long frame = 0;

    Fight() {
        Log::SetConsole(false);
        KeyValueStore::Install(std::make_unique<MemoryStore>());
        auto analytics = std::make_unique<RecordingAnalytics>();
        analytics->SetAnalyticsCollectionEnabled(false);
        Analytics::Install(std::move(analytics));
        AudioBackend::Emplace<NullAudioBackend>().SetRecording(false);
        Random::InitState(7);
        engine = std::make_unique<Engine>();
        AddGameSystems(*engine);
        engine->LoadSceneNow("Boss Fighter 1");
        engine->RunFor(12.0f, kDt);  // the opening
        BF1GameManager& gm = BF1GameManager::Instance();
        gm.bossMaxHP = 1000000000;
        gm.currentBossHP(1000000000);

        std::vector<DropObject*> all;
        engine->FindObjectsOfType<DropObject>(all);
        GameObject& go = GameObject::Create("Juggler");
        juggler = &go.AddComponent<Juggler>();
        for (int i = 0; i < kInFlight && i < static_cast<int>(all.size()); ++i) {
            all[static_cast<size_t>(i)]->InUse = true;  // the pupils leave them to the juggler
            juggler->objects.emplace_back(all[static_cast<size_t>(i)]);
        }
        // Long enough for pools, routine frames, draw lists and contact caches to fit the fight.
        for (int s = 0; s < 150 * 60; ++s) Step();
    }
    void Step() {
        // The player walks to and fro.
        const bool forward = (frame / 90) % 2 == 0;
        Input::InjectKey(Key::W, forward);
        Input::InjectKey(Key::S, !forward);
        engine->Step(kDt);
        ++frame;
        KeepFighting();
    }
    // Defeat would stop the game clock: everyone is back at once.
    static void KeepFighting() {
        BF1GameManager& gm = BF1GameManager::Instance();
        BasePanel* failed = gm.uimanager->popupFailed.get();
        if (!failed || !failed->gameObject().activeSelf()) return;
        gm.ui()->ResetStudentStateUI();
        failed->gameObject().SetActive(false);
        Time::timeScale(1);
        gm.ReviveAll();
    }
    ~Fight() {
        engine->Quit();
        engine.reset();
        AudioBackend::Install(nullptr);
        Analytics::Install(nullptr);
        KeyValueStore::Install(nullptr);
    }
};

Fight& TheFight() {
    static Fight fight;
    return fight;
}

void BM_BossFightFrame(benchmark::State& state) {
    Fight& f = TheFight();
    FrameMeter meter(kMaxRecordedFrames);
    const int skillsBefore = BF1GameManager::Instance().boss->countSkill;
    // PRANK_ALLOC_CALLERS=1: each allocation in the measured frames prints where it came from.
    const bool report = std::getenv("PRANK_ALLOC_CALLERS") != nullptr;
    if (report) alloc_counter::ReportCallers(true);
    for (auto _ : state) {
        meter.Begin();
        f.Step();
        meter.End();
    }
    alloc_counter::ReportCallers(false);
    meter.Finish();
    meter.Report(state);
    state.counters["skills"] = BF1GameManager::Instance().boss->countSkill - skillsBefore;
    state.counters["in flight"] = static_cast<double>(f.juggler->objects.size());
    state.counters["game seconds"] = static_cast<double>(meter.frames()) * kDt;
}
BENCHMARK(BM_BossFightFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
