/*
 * Prepares the services in a fixed order and keeps raw pointers to the recording ones, so that
 * tests can ask what was played or logged. The store and the service backends go in before the
 * base class creates the engine; the tween and audio systems are added once it exists, and the
 * sound manager is built last. Derived fixtures call this SetUp before making their own objects,
 * because those need the engine.
 */
#pragma once
// An engine with what the game's screens reach for: a fresh settings store, a silent audio
// backend that records what would be heard, recorded haptics and analytics, and a sound manager
// holding a short clip for every sound name the game uses.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/TweenManager.h"
#include "shell/HitSoundKind.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"
#include "support/EngineTest.h"

class ScreensTest : public EngineTest {
protected:
    void SetUp() override {
        // A new in-memory store for each test, so saved values such as the money balance do not
        // carry over.
        KeyValueStore::Install(std::make_unique<MemoryStore>());
        audio = &AudioBackend::Emplace<NullAudioBackend>();
        haptics = &Haptics::Emplace<RecordingHaptics>();
        auto recorder = std::make_unique<RecordingAnalytics>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        analytics = recorder.get();
        Analytics::Install(std::move(recorder));
        EngineTest::SetUp();
        engine->AddSystem<TweenManager>();
        engine->AddSystem<AudioSystem>();
        PlaceSoundManager();
    }

    // A clip is told apart by its name alone. The samples are one constant value, there only so
    // that the clip is not empty.
    static AudioClipPtr Clip(std::string_view name) {
        return std::make_shared<const AudioClip>(std::string(name), std::vector<float>(4410, 0.1f));
    }

    // Registers a clip under each name, so that a screen asking for a sound finds one and the play
    // is recorded. A sound name added to the game needs an entry here before tests can count it.
    void PlaceSoundManager() {
        using SC = StringConst;
        std::vector<AudioClipPtr> clips;
        for (std::string_view n : {SC::SOUND_CLICK,
                                   SC::SOUND_BOSS_ANGRY,
                                   SC::SOUND_BOSS_INSANE,
                                   SC::SOUND_BOSS_SCOLD,
                                   SC::SOUND_BOSS_DAMAGE,
                                   SC::SOUND_BOSS_CAUGHT,
                                   SC::SOUND_BOSS_SCREAM,
                                   SC::SOUND_BOSS_FIRE,
                                   SC::SOUND_BOSS_LIGHTNING,
                                   SC::SOUND_BOSS_DIAPER,
                                   SC::SOUND_BOSS_ATTACK,
                                   SC::SOUND_STUDENT_SCARED,
                                   SC::SOUND_STUDENT_CRY,
                                   SC::SOUND_BALL_HIT,
                                   SC::SOUND_FIRE,
                                   SC::SOUND_LIGHTNING,
                                   SC::SOUND_THROW,
                                   SC::SOUND_BEE,
                                   SC::SOUND_WIN,
                                   SC::SOUND_LOSE,
                                   SC::SOUND_BGM_GAME,
                                   SC::SOUND_BGM_MAIN,
                                   SC::SOUND_COIN_IN,
                                   SC::SOUND_MONKEY_SCREAM_SHORT,
                                   SC::SOUND_MONKEY_SCREAM_LONG,
                                   SC::SOUND_MONKEY_SLAP,
                                   SC::SOUND_MONKEY_TROLLED})
            clips.push_back(Clip(n));
        // A braced list looped over with auto must hold a single type, so lists of a different
        // type need a loop of their own.
        for (auto list : {SC::SOUND_BOSS_THREAT, SC::SOUND_MONKEY_SCOLD})
            for (std::string_view n : list) clips.push_back(Clip(n));
        for (auto list : {SC::SOUND_STUDENT_LAUGH, SC::SOUND_STUDENT_HELLO})
            for (std::string_view n : list) clips.push_back(Clip(n));
        // Walks the enum by number, which relies on its values running from 0 to
        // kHitSoundKindCount - 1 without gaps.
        for (int k = 0; k < kHitSoundKindCount; ++k)
            clips.push_back(Clip(HitSoundClip(static_cast<HitSoundKind>(k))));
        engine->BeginBuild();
        GameObject& go = GameObject::Create("SoundManager");
        // The clips are handed over before EndBuild, so the manager has them when its build ends.
        // The local vector is moved from and not used again.
        go.AddComponent<SoundManager>().audioClips = std::move(clips);
        engine->EndBuild(go);
    }

    // Plays of any of these clip names since the last ClearRecords().
    int Plays(std::initializer_list<std::string_view> names) const {
        int n = 0;
        // A name listed twice is counted twice, so callers pass distinct names.
        for (std::string_view name : names) n += audio->PlayCount(name);
        return n;
    }
    int Events(std::string_view name) const { return analytics->Count(name); }

    // Set by SetUp and not owned here. They point into the installed services, so a test that
    // installs another backend must not go on using the old pointer.
    NullAudioBackend* audio = nullptr;
    RecordingHaptics* haptics = nullptr;
    RecordingAnalytics* analytics = nullptr;
};
