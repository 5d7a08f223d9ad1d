#pragma once
// A chapter scene as the game runs it, headless: the engine systems of the app (with the null
// renderer), saved settings in memory, recorded analytics and a silent mixer. Tests load a scene
// by name and look the pieces up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classroom/Boss.h"
#include "classroom/BossBehaviour.h"
#include "classroom/BossMovement.h"
#include "classroom/GameManager.h"
#include "classroom/Student.h"
#include "classroom/StudentManager.h"
#include "classroom/UIManager.h"
#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "content/ThrowControl.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/render/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/NullRenderer.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"
#include "player/ActionItem.h"
#include "player/ActionUI.h"
#include "player/Player.h"
#include "player/PlayerCam.h"
#include "player/Projection.h"
#include "shell/Prefs.h"

class ChapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        capture = std::make_unique<LogCapture>();
        // A settings file when a test asks for one (a game restarted on the same data), else memory.
        if (storePath.empty())
            KeyValueStore::Install(std::make_unique<MemoryStore>());
        else
            KeyValueStore::Install(SqliteStore::Open(storePath));
        // A returning player: the first-run tutorial would pause the chapter on its pages. The
        // tutorial's own tests clear this.
        Prefs::Save_Complete_Tutorial(true);
        auto recorder = std::make_unique<RecordingAnalytics>();
        analytics = recorder.get();
        Analytics::Install(std::move(recorder));
        AudioBackend::Emplace<NullAudioBackend>();
        // The engine's reset after each test leaves only its built-in layers.
        RegisterGameLayers();
        Random::InitState(20261223u);
        engine = std::make_unique<Engine>();
        engine->AddSystem<AudioSystem>();
        engine->AddSystem<InputSystem>().SetScreenSize({1280, 720});
        engine->AddSystem<EventSystem>();
        engine->AddSystem<TweenManager>();
        auto& ui = engine->AddSystem<UISystem>();
        render = &engine->AddSystem<RenderSystem>(std::make_unique<NullRenderer>(glm::ivec2(1280, 720)));
        ui.SetScreenSize({1280, 720});
        render->SetOverlay([&ui](RenderFrame& frame, glm::ivec2 size) { ui.AppendTo(frame, size); });
        RegisterGameScenes(*engine);
        SetDeveloperMode(false);
    }
    void TearDown() override {
        if (engine) engine->Quit();
        engine.reset();
        SetDeveloperMode(false);
        capture.reset();
        KeyValueStore::Install(nullptr);  // closes a settings file
    }

    Scene* Load(const std::string& name) {
        Scene* s = engine->LoadSceneNow(name);
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
    }
    void Seconds(float s) { engine->RunFor(s, 1.f / 60.f); }

    template <class T>
    T* Find() const {
        return engine->FindObjectOfType<T>(true);
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        engine->FindObjectsOfType<T>(out, true);
        return out;
    }
    Boss& Teacher() const { return *Find<Boss>(); }
    // The classmates keep their hands to themselves: their manager hands them the teacher at its
    // start, then its prank clock stops.
    void QuietClass() {
        Frames(1);
        Find<StudentManager>()->gameObject().SetActive(false);
    }

    PlayerCam& Cam() { return *ThePlayer().playerCam; }
    // Points the view as a finger drag would leave it.
    void Look(float yaw, float pitch) {
        Cam().camFPS->transform().rotation(quat::Euler(-pitch, yaw, 0));
        Cam().ApplyCurrentRotation();
    }
    float YawToTeacher() {
        const Vector3 d = Teacher().transform().position() - Cam().camFPS->transform().position();
        return glm::degrees(std::atan2(d.x, d.z));
    }
    // Raises the aim from level until the preview dots turn green, as a player does; false when
    // they never do.
    bool AimUntilGreen() {
        const float yaw = YawToTeacher();
        for (float pitch = -5; pitch <= 30; pitch += 0.5f) {
            Look(yaw, pitch);
            Frames(1);
            if (ThePlayer()._projection->onTarget()) return true;
        }
        return false;
    }
    void Throw() { ThePlayer().GetComponent<ThrowControl>()->Throw(); }

    ActionUI& ItemPanel() const { return *Find<ActionUI>(); }
    ActionItem& Row(ObjectType kind) const {
        for (const Ref<ActionItem>& row : ItemPanel().rows())
            if (row->data.type == kind) return *row;
        ADD_FAILURE() << "no item row for " << ObjectTypeName(kind);
        return *ItemPanel().rows().front();
    }
    // Opens or closes the item panel with its tab, as a tap does, and waits out the slide.
    void TogglePanel() {
        ItemPanel().actionButton->Press();
        Seconds(ActionUI::kSlideTime + 0.05f);
    }
    // Takes an item into the hand as a player does: open the panel, tap the row's Use, close it.
    void TakeFromPanel(ObjectType kind = ObjectType::PaperBall) {
        TogglePanel();
        Row(kind).useButton->Press();
        TogglePanel();
    }
    template <class Pred>
    bool RunUntil(float seconds, Pred done) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    BossState State() const { return Teacher().bossBehaviour->currentState; }

    Player& ThePlayer() const { return *Find<Player>(); }

    // Error lines logged so far, one per line, for failure messages.
    std::string Errors() const { return Lines(LogLevel::Error); }
    std::string Warnings() const { return Lines(LogLevel::Warning); }
    std::string Lines(LogLevel level) const {
        std::string out;
        for (const LogLine& l : capture->lines())
            if (l.level == level) out += l.text + "\n";
        return out;
    }

    std::string storePath;  // empty: saved settings in memory
    std::unique_ptr<LogCapture> capture;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    RecordingAnalytics* analytics = nullptr;
};
