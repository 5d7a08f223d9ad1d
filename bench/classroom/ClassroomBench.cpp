// One frame of "Chapter 1" as the game plays it: the teacher at her cycle, eight classmates with
// their clock and gestures, the player holding a paper ball from the item panel with the
// trajectory preview running, and ten prank objects kept in flight over the back of the room.
// Headless, with the null renderer, so the collection of the frame's draws is paid for but no GPU
// work. Besides the whole frame: the same with the item panel open and counting a cool-down, and
// the held paper ball's path preview alone, with the aim moving every frame and held still.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FrameMeter.h"
#include "FrameTimes.h"
#include "GameEngine.h"
#include "ads/ConsentStore.h"
#include "ads/ManagerAds.h"
#include "classroom/GameManager.h"
#include "content/Advertising.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "player/ActionItem.h"
#include "player/ActionUI.h"
#include "player/Ball.h"
#include "player/ObjectPools.h"
#include "player/Player.h"
#include "shell/Prefs.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kInFlight = 10;
constexpr size_t kMaxRecordedFrames = 1 << 20;

// Keeps paper balls in the air at the back of the room, away from the teacher: each one that has
// come down, or come to rest on a desk, is thrown up again. One left lying would go back to its
// pool after a while (and a classmate might take it), so none is left lying.
class Juggler : public Component {
public:
    std::vector<Ref<Ball>> balls;
    long throws = 0;

    void Update() override {
        for (size_t i = 0; i < balls.size(); ++i) {
            Ball* b = balls[i].get();
            if (!b || !b->gameObject().activeInHierarchy()) continue;
            const Rigidbody& body = *b->body();
            const bool resting = glm::length(body.velocity()) < 0.01f;
            if (body.isKinematic() || resting || b->transform().position().y < 0.15f)
                Launch(*b, static_cast<int>(i));
        }
    }
    size_t InFlight() const {
        size_t n = 0;
        for (const Ref<Ball>& b : balls) n += b && b->gameObject().activeInHierarchy();
        return n;
    }
    void Launch(Ball& b, int i) {
        b.StopAllCoroutines();  // it never returns to its pool: it stays in flight
        b.Freeze();
        b.transform().position({-3.0f + 0.6f * static_cast<float>(i), 1.0f, -4.2f});
        b.Throw({0.02f * static_cast<float>(i % 3 - 1), 2.6f, 0.4f}, false);
        ++throws;
    }
};

// The class would hand over to the boss fight after a couple of minutes: keep the chapter.
void KeepTheChapter() {
    GameManager& gm = GameManager::Instance();
    if (gm.currentPoint > 150) gm.currentPoint = 0;
}

// Counts the events and keeps none of them.
class DroppingAnalytics final : public Analytics {
public:
    DroppingAnalytics() : Analytics(true, {}) {}
    ~DroppingAnalytics() override { JoinWorker(); }
    long events = 0;

protected:
    void Record(std::string_view, std::span<const AnalyticsParam>) override { ++events; }
};

struct Chapter {
    std::unique_ptr<Engine> engine;
    Juggler* juggler = nullptr;
    ActionUI* panel = nullptr;

    Chapter() {
        Log::SetConsole(false);
        KeyValueStore::Install(std::make_unique<MemoryStore>());
        Prefs::Save_Complete_Tutorial(true);  // no first-run pages pausing the chapter
        // Events the game logs are counted and dropped, as a backend's own cost is not the game's.
        // Switching collection off is not enough: the ad service switches it on once its
        // dependency check completes, and a recorder then keeps a copy of every hit's event.
        Analytics::Install(std::make_unique<DroppingAnalytics>());
        AudioBackend::Emplace<NullAudioBackend>().SetRecording(false);  // nobody reads what it heard
        Random::InitState(7);
        engine = std::make_unique<Engine>();
        AddGameSystems(*engine);
        // The ad service runs as in the game, with the player's consent on record: its countdown
        // ticks through the whole run and the banner is up.
        std::array<bool, ConsentStore::kPurposes> consent;
        consent.fill(true);
        ConsentStore::Save(consent, 1);
        engine->AddSystem<MainThreadQueueSystem>();
        AdvertisingSetup adSetup;
        adSetup.houseSettings = "latency=0.2";
        adSetup.remoteConfig = false;
        ManagerAds& ads = *BuildAdvertising(adSetup).ads;
        ads.timeShowAds = 1000000;

        engine->LoadSceneNow("Chapter 1");
        engine->RunFor(1.0f, kDt);
        // The paper ball from the item panel's first row, as a player takes it.
        panel = engine->FindObjectOfType<ActionUI>();
        panel->OnActionButtonClick();
        engine->RunFor(1.0f, kDt);
        panel->rows().front()->useButton->Press();
        panel->OnActionButtonClick();
        engine->RunFor(1.0f, kDt);

        GameObject& go = GameObject::Create("Juggler");
        juggler = &go.AddComponent<Juggler>();
        for (int i = 0; i < kInFlight; ++i) {
            Ball* b = ObjectPools::Instance().GetObject(ObjectType::PaperBall);
            b->transform().SetParent(nullptr, true);
            juggler->balls.emplace_back(b);
            juggler->Launch(*b, i);
        }
        // Long enough for every pool, routine frame list, draw list and contact cache to have grown
        // to fit, and for the classmates to have used each pooled copy once.
        for (int s = 0; s < 150; ++s) {
            engine->RunFor(1.0f, kDt);
            KeepTheChapter();
        }
    }
    ~Chapter() {
        engine->Quit();
        engine.reset();
        AudioBackend::Install(nullptr);
        Analytics::Install(nullptr);
        KeyValueStore::Install(nullptr);
        MainThreadQueue::Clear();
    }
};

Chapter& TheChapter() {
    static Chapter chapter;
    return chapter;
}

void BM_ChapterFrame(benchmark::State& state) {
    Chapter& c = TheChapter();
    FrameMeter meter(kMaxRecordedFrames);
    // PRANK_ALLOC_CALLERS=1: each allocation in the measured frames prints where it came from.
    const bool report = std::getenv("PRANK_ALLOC_CALLERS") != nullptr;
    if (report) alloc_counter::ReportCallers(true);
    for (auto _ : state) {
        meter.Begin();
        c.engine->Step(kDt);
        meter.End();
        KeepTheChapter();
    }
    alloc_counter::ReportCallers(false);
    meter.Finish();
    meter.Report(state);
    state.counters["in flight"] = static_cast<double>(c.juggler->InFlight());
    state.counters["game seconds"] = static_cast<double>(meter.frames()) * kDt;
}
BENCHMARK(BM_ChapterFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The same frame with the item panel slid in and a row's cool-down counting down on its button
// (started again whenever it ends); the panel is closed again afterwards.
void BM_ChapterFrameItemPanelOpen(benchmark::State& state) {
    Chapter& c = TheChapter();
    ActionUI& panel = *c.panel;
    ActionItem& row = *panel.rows().back();
    if (!panel.isShowing) panel.OnActionButtonClick();
    c.engine->RunFor(1.0f, kDt);
    FrameMeter meter(kMaxRecordedFrames);
    for (auto _ : state) {
        if (!row.coolingDown()) row.UseItem();
        meter.Begin();
        c.engine->Step(kDt);
        meter.End();
        KeepTheChapter();
    }
    meter.Finish();
    panel.OnActionButtonClick();
    c.engine->RunFor(1.0f, kDt);
    meter.Report(state);
}
BENCHMARK(BM_ChapterFrameItemPanelOpen)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The player's preview of the held paper ball on its own, as the frame runs it. Moving: the hand
// turns a little every frame (a finger dragging across the teacher), so every frame throws a new
// arc; still: the same aim as the frame before.
void PreviewFrames(benchmark::State& state, bool moving) {
    Chapter& c = TheChapter();
    Player& player = *c.engine->FindObjectOfType<Player>();
    Transform& hand = *player.throwPos;
    const Quaternion rest = hand.localRotation();
    FrameTimes times(kMaxRecordedFrames);
    const long allocationsBefore = alloc_counter::Total();
    int64_t frames = 0;
    for (auto _ : state) {
        if (moving) {
            const float yaw = 2.0f * std::sin(static_cast<float>(frames) * 0.05f);
            hand.localRotation(rest * quat::Euler(0, yaw, 0));
        }
        times.Start();
        player.UpdateTrajectory();
        times.Stop();
        ++frames;
    }
    const long allocations = alloc_counter::Total() - allocationsBefore;  // before the report adds counters
    hand.localRotation(rest);
    times.Report(state);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
void BM_PreviewMovingAim(benchmark::State& state) {
    PreviewFrames(state, true);
}
void BM_PreviewStillAim(benchmark::State& state) {
    PreviewFrames(state, false);
}
BENCHMARK(BM_PreviewMovingAim)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PreviewStillAim)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
