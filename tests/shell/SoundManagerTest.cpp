#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ShellTest.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/store/KeyValueStore.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

namespace {

// The length is turned into samples at 44100 a second, so the default half second gives 22050
// values. Each call makes a new clip, so two clips of one name still differ by pointer.
AudioClipPtr TestClip(const std::string& name, float seconds = 0.5f) {
    return std::make_shared<const AudioClip>(name,
                                             std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
}

// Stand-ins for the game's recipes, registered the way the game does at start-up. A backend
// without a device must never build them.
int standInsBuilt = 0;
// Counts its own calls, so a test can prove that no clip was synthesized. The 22050 samples match
// the 0.5 seconds given at registration.
std::vector<float> StandIn() {
    ++standInsBuilt;
    return std::vector<float>(22050, 0.1f);
}

class SoundManagerTest : public ShellTest {
protected:
    // The bank is filled before any manager can exist, because a manager takes its default clips
    // from it. The backend is put in place before the audio system joins the engine.
    void SetUp() override {
        ShellTest::SetUp();
        SoundBank::Clear();
        for (auto name : {StringConst::SOUND_CLICK, StringConst::SOUND_BGM_MAIN, StringConst::SOUND_BGM_GAME,
                          StringConst::SOUND_WIN, StringConst::SOUND_COIN_IN, StringConst::SOUND_CASH_OUT,
                          StringConst::SOUND_BEE, StringConst::SOUND_LIGHTNING, StringConst::SOUND_FIRE})
            SoundBank::Register(name, 0.5f, StandIn);
        // A file-wide counter, so it is zeroed for each test.
        standInsBuilt = 0;
        audio = &AudioBackend::Emplace<NullAudioBackend>();
        haptics = &Haptics::Emplace<RecordingHaptics>();
        engine->AddSystem<AudioSystem>();
    }
    // The registry of sounds is this fixture's own stand-ins.
    void TearDown() override {
        // The engine side goes down first, while the clips are still registered; only then is the
        // bank emptied.
        ShellTest::TearDown();
        SoundBank::Clear();
    }

    static KeyValueStore& Store() { return KeyValueStore::Current(); }

    // A manager placed in a scene with its clips wired, the way a scene builder does it.
    SoundManager& Placed(std::vector<AudioClipPtr> clips) {
        // The bracket holds back the creation step until EndBuild. Without it the manager would
        // wake inside AddComponent, before its clips are assigned.
        engine->BeginBuild();
        GameObject& go = GameObject::Create("SoundManager");
        SoundManager& sm = go.AddComponent<SoundManager>();
        sm.audioClips = std::move(clips);
        engine->EndBuild(go);
        return sm;
    }

    // Returns the first voice whose clip has this name, or null if none is playing. The pointer
    // leads into the backend's own list, so tests ask again after each change instead of keeping
    // it. Clips sharing a name cannot be told apart this way.
    const NullAudioBackend::Voice* VoiceOf(std::string_view clip) const {
        for (const auto& v : audio->voices())
            if (v.clip->name() == clip) return &v;
        return nullptr;
    }

    NullAudioBackend* audio = nullptr;
    RecordingHaptics* haptics = nullptr;
};

TEST_F(SoundManagerTest, FirstRunSavesDefaultVolumesAndBuildsItsChannels) {
    SoundManager& sm = SoundManager::Instance();

    // The keys did not exist before Instance was called. Reading with the fallback -1 separates a
    // default of 1 that was really saved from one only assumed.
    for (auto key : {StringConst::SAVE_SOUND_EFFECT_VOLUME, StringConst::SAVE_MUSIC_VOLUME,
                     StringConst::SAVE_VIDEO_VOLUME}) {
        EXPECT_TRUE(Store().HasKey(key)) << key;
        EXPECT_FLOAT_EQ(Store().GetFloat(key, -1.0f), 1.0f) << key;
    }
    EXPECT_EQ(Store().GetInt(StringConst::SAVE_MUTE_MUSIC, -1), 0);
    EXPECT_EQ(Store().GetInt(StringConst::SAVE_MUTE_SOUND_EFFECT, -1), 0);
    // Loading writes the volumes and mutes back but leaves this key absent, so a missing key has
    // to read as enabled vibration.
    EXPECT_FALSE(Store().HasKey(StringConst::SAVE_DISABLE_HAPTIC)) << "only the settings toggle writes it";
    EXPECT_FLOAT_EQ(SoundManager::soundFXVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::videoVolume(), 1.0f);
    EXPECT_FALSE(SoundManager::IsMusicMute());
    EXPECT_FALSE(SoundManager::IsFxMuted());
    EXPECT_FALSE(SoundManager::IsHapticDisabled());

    ASSERT_TRUE(sm.default_audio_source_fx && sm.default_audio_source_music && sm.loopAudioSourceTf);
    // The music channel sits on a child object of the manager, so it moves to the persistent scene
    // along with it.
    EXPECT_EQ(sm.default_audio_source_music->transform().parent(), &sm.transform());
    EXPECT_TRUE(sm.default_audio_source_music->loop());
    EXPECT_EQ(&sm.gameObject().scene(), &engine->persistentScene());

    // Every clip of the bank is there by default, and plays without ever being synthesized.
    EXPECT_EQ(sm.audioClips, SoundBank::Clips());
    for (std::string_view name : SoundBank::Names()) EXPECT_TRUE(sm.GetAudio(name)) << name;
    sm.Click();
    sm.PlayMusic(StringConst::SOUND_BGM_GAME);
    EXPECT_EQ(audio->PlayCount(StringConst::SOUND_CLICK), 1);
    EXPECT_TRUE(audio->IsClipPlaying(StringConst::SOUND_BGM_GAME));
    // Forty frames outlast the half-second click.
    Frames(40);
    EXPECT_FALSE(audio->IsClipPlaying(StringConst::SOUND_CLICK)) << "a one-shot ends after its length";
    // Creating, looking up and playing have all happened by now, so a zero here covers each of
    // those steps.
    EXPECT_EQ(standInsBuilt, 0);
}

TEST_F(SoundManagerTest, SavedSettingsAreLoadedAndApplied) {
    // Stored before Instance is called, since a manager that already existed would keep the values
    // it had loaded. Three different volumes reveal any mixed-up keys.
    Store().SetFloat(StringConst::SAVE_SOUND_EFFECT_VOLUME, 0.4f);
    Store().SetFloat(StringConst::SAVE_MUSIC_VOLUME, 0.3f);
    Store().SetFloat(StringConst::SAVE_VIDEO_VOLUME, 0.2f);
    Store().SetInt(StringConst::SAVE_MUTE_MUSIC, 1);
    Store().SetInt(StringConst::SAVE_MUTE_SOUND_EFFECT, 2);  // only exactly 1 means true
    Store().SetInt(StringConst::SAVE_DISABLE_HAPTIC, 1);
    SoundManager& sm = SoundManager::Instance();

    EXPECT_FLOAT_EQ(SoundManager::soundFXVolume(), 0.4f);
    EXPECT_FLOAT_EQ(SoundManager::musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::videoVolume(), 0.2f);
    EXPECT_TRUE(SoundManager::IsMusicMute());
    EXPECT_FALSE(SoundManager::IsFxMuted());
    // The stored 2 counts as false, and the load replaces it with a clean 0.
    EXPECT_EQ(Store().GetInt(StringConst::SAVE_MUTE_SOUND_EFFECT, -1), 0) << "written back as read";
    EXPECT_TRUE(SoundManager::IsHapticDisabled());

    // The music channel takes the saved volume at once, so the slider's setting survives a restart.
    EXPECT_FLOAT_EQ(sm.default_audio_source_music->volume(), 0.3f);
    EXPECT_TRUE(sm.default_audio_source_music->mute());
    sm.PlayMusic(StringConst::SOUND_BGM_MAIN);
    ASSERT_TRUE(VoiceOf("BGM"));
    // Muting does not stop playback: the voice exists at volume 0. Lifting the mute below brings
    // the same voice to 0.3 without starting the track again.
    EXPECT_FLOAT_EQ(VoiceOf("BGM")->volume, 0.0f);
    EXPECT_TRUE(VoiceOf("BGM")->loop);
    sm.SetMusicMute(false);
    EXPECT_FLOAT_EQ(VoiceOf("BGM")->volume, 0.3f);
    EXPECT_EQ(Store().GetInt(StringConst::SAVE_MUTE_MUSIC, -1), 0);

    // Effects one-shots carry the saved volume as their scale.
    sm.PlaySoundFx(StringConst::SOUND_WIN, false);
    ASSERT_TRUE(VoiceOf("win"));
    // Loading leaves the effects channel at 1.0, so the result is 1.0 times the scale of 0.4. Once
    // the slider moves, the channel changes too.
    EXPECT_FLOAT_EQ(VoiceOf("win")->volume, 0.4f);
}

TEST_F(SoundManagerTest, DamagedSavedVolumesFallBackWithAWarning) {
    struct Case {
        float saved;
        float expect;
    };
    // Finite values are pulled to the nearest end of the range, so 3 becomes 1 and -1 becomes 0.
    // Infinity is replaced by 1.
    const Case cases[] = {{3.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        Store().SetFloat(StringConst::SAVE_SOUND_EFFECT_VOLUME, c.saved);
        LogCapture log;
        SoundManager& sm = SoundManager::Instance();
        EXPECT_FLOAT_EQ(SoundManager::soundFXVolume(), c.expect) << c.saved;
        // The corrected value is also saved, so the next start reads a valid number.
        EXPECT_FLOAT_EQ(Store().GetFloat(StringConst::SAVE_SOUND_EFFECT_VOLUME, -5.0f), c.expect) << c.saved;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "effects volume")) << c.saved;
        // Each case needs a new manager, because settings are read only at creation. The frame
        // lets the old one go before Instance is asked again.
        Destroy(sm.gameObject());
        Frames(1);
    }
}

TEST_F(SoundManagerTest, VibrationFollowsTheSettingAndDoesNothingWhileDisabled) {
    SoundManager& sm = SoundManager::Instance();
    sm.PlayHaptic(HapticPreset::SoftImpact);
    sm.PlayLongHaptic(HapticPreset::Failure);
    sm.PlayLightHaptic(HapticPreset::MediumImpact);
    // One list compares order and preset together, showing that the three play methods pass their
    // preset on unchanged.
    EXPECT_EQ(haptics->played(),
              (std::vector{HapticPreset::SoftImpact, HapticPreset::Failure, HapticPreset::MediumImpact}));

    SoundManager::IsHapticDisabled(true);
    EXPECT_EQ(Store().GetInt(StringConst::SAVE_DISABLE_HAPTIC, -1), 1);
    // Empties the record of the calls above, so anything found afterwards must have been played
    // while vibration was off.
    haptics->Clear();
    sm.PlayHaptic(HapticPreset::SoftImpact);
    sm.PlayLongHaptic(HapticPreset::Failure);
    sm.PlayLightHaptic(HapticPreset::MediumImpact);
    EXPECT_TRUE(haptics->played().empty());

    SoundManager::IsHapticDisabled(false);
    sm.PlayHaptic(HapticPreset::SoftImpact);
    // Only the call made after switching back on is counted; those made while disabled are
    // dropped, not queued.
    EXPECT_EQ(haptics->Count(HapticPreset::SoftImpact), 1);
}

TEST_F(SoundManagerTest, FirstClipOfANameWinsAndLaterClipsAreFoundOnDemand) {
    // Two separate clips share the name "win", so only a pointer comparison can show which one was
    // kept.
    const AudioClipPtr first = TestClip("win");
    const AudioClipPtr second = TestClip("win");
    const AudioClipPtr lose = TestClip("lose");
    LogCapture log;
    SoundManager& sm = Placed({first, second, lose});
    // A repeated name is accepted without any log line.
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(sm.GetAudio("win"), first);
    sm.PlaySoundFx("win", false);
    ASSERT_EQ(audio->voices().size(), 1u);
    EXPECT_EQ(audio->voices()[0].clip, first);
    // Three clips but two names: the second "win" adds no entry.
    EXPECT_EQ(sm.dictAudios.size(), 2u);

    // A clip added after creation is found by the scan and remembered.
    const AudioClipPtr late = TestClip("coin_get");
    // Goes into the list only. The lookup misses the dictionary, scans the list and then stores
    // the clip, which the count below confirms.
    sm.audioClips.push_back(late);
    EXPECT_EQ(sm.GetAudio("coin_get"), late);
    EXPECT_EQ(sm.dictAudios.count("coin_get"), 1u);
    EXPECT_EQ(sm.GetAudio("Win"), nullptr) << "names match exactly";
}

TEST_F(SoundManagerTest, AnEmptyClipSlotIsReportedAndEndsTheScan) {
    LogCapture log;
    SoundManager& sm = Placed({TestClip("win"), nullptr, TestClip("lose")});
    // Slots count from 0, so the null in second place is reported as slot 1.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "slot 1"));
    // Emptied so that both lookups must scan the list instead of answering from entries made at
    // creation.
    sm.dictAudios.clear();
    EXPECT_TRUE(sm.GetAudio("win"));
    // "win" at slot 0 is reached before the null, while "lose" at slot 2 lies behind it.
    EXPECT_FALSE(sm.GetAudio("lose")) << "the scan stops at the empty slot";
}

TEST_F(SoundManagerTest, UnknownNamePlaysNothingSilentlyAndTheChannelKeepsWorking) {
    SoundManager& sm = SoundManager::Instance();
    sm.PlayMusic(StringConst::SOUND_BGM_GAME);
    LogCapture log;
    sm.PlaySoundFx("no_such_sound", false);
    sm.PlaySoundFx("", false);
    sm.PlaySoundFx("no_such_loop", true);
    // An unknown looping name must not leave a silent voice behind either.
    EXPECT_EQ(audio->voices().size(), 1u) << "only the music";
    sm.PlayMusic("no_such_track");
    // An unknown track is not ignored like an unknown effect: the current music is stopped before
    // the new name turns out to have no clip.
    EXPECT_TRUE(audio->voices().empty()) << "the old track stops, nothing replaces it";
    EXPECT_TRUE(log.lines().empty());

    sm.PlaySoundFx(StringConst::SOUND_COIN_IN, false);
    ASSERT_TRUE(VoiceOf("coin_get"));
    // Full volume shows that the failed requests left the effects channel's settings alone.
    EXPECT_FLOAT_EQ(VoiceOf("coin_get")->volume, 1.0f);
    sm.PlayMusic(StringConst::SOUND_BGM_GAME);
    EXPECT_TRUE(VoiceOf("bgm_game"));
    sm.StopMusic();
    EXPECT_FALSE(VoiceOf("bgm_game"));
}

TEST_F(SoundManagerTest, SlidersSetChannelsAndScaleOneShots) {
    SoundManager& sm = SoundManager::Instance();
    // Looping effects play on channels of their own, so this voice lets the test compare the
    // slider's effect on a loop with that on a one-shot.
    sm.PlaySoundFx(StringConst::SOUND_BEE, true);
    sm.PlayMusic(StringConst::SOUND_BGM_GAME);

    sm.SetSoundFxVolume(0.5f);
    EXPECT_FLOAT_EQ(sm.default_audio_source_fx->volume(), 0.5f);
    EXPECT_FLOAT_EQ(Store().GetFloat(StringConst::SAVE_SOUND_EFFECT_VOLUME, -1.0f), 0.5f);
    // A loop is played by its channel directly, so the volume applies once. A one-shot also
    // carries it as a scale, which is why the next sound ends up at half of this.
    EXPECT_FLOAT_EQ(VoiceOf("bee_hive")->volume, 0.5f) << "looping channels follow the slider";
    sm.PlaySoundFx(StringConst::SOUND_CASH_OUT, false);
    ASSERT_TRUE(VoiceOf("cashout"));
    EXPECT_FLOAT_EQ(VoiceOf("cashout")->volume, 0.25f) << "channel 0.5 times a one-shot scale of 0.5";

    sm.SetMusicVolme(0.2f);
    EXPECT_FLOAT_EQ(sm.default_audio_source_music->volume(), 0.2f);
    EXPECT_FLOAT_EQ(VoiceOf("bgm_game")->volume, 0.2f);
    EXPECT_FLOAT_EQ(Store().GetFloat(StringConst::SAVE_MUSIC_VOLUME, -1.0f), 0.2f);

    sm.SetSoundMute(true);
    EXPECT_EQ(Store().GetInt(StringConst::SAVE_MUTE_SOUND_EFFECT, -1), 1);
    EXPECT_FLOAT_EQ(VoiceOf("bee_hive")->volume, 0.0f);
    // The one-shot was already playing when the mute came, so muting reaches running voices as
    // well as new ones.
    EXPECT_FLOAT_EQ(VoiceOf("cashout")->volume, 0.0f);
    EXPECT_FLOAT_EQ(VoiceOf("bgm_game")->volume, 0.2f) << "the music has its own mute";
    sm.PlaySoundFx(StringConst::SOUND_WIN, false);
    // A muted effect still gets a voice, at volume 0, instead of being refused.
    EXPECT_FLOAT_EQ(VoiceOf("win")->volume, 0.0f);
}

TEST_F(SoundManagerTest, LoopingEffectsReuseTheirOwnOrAnIdleChannel) {
    SoundManager& sm = SoundManager::Instance();
    sm.PlaySoundFx(StringConst::SOUND_BEE, true);
    sm.PlaySoundFx(StringConst::SOUND_BEE, true);  // restarts on the same channel
    ASSERT_EQ(sm.listLoopAudioSource.size(), 1u);
    // Two plays but a single voice: the second request replaced the first instead of layering over
    // it.
    EXPECT_EQ(audio->PlayCount("bee_hive"), 2);
    EXPECT_EQ(audio->voices().size(), 1u);
    EXPECT_TRUE(audio->voices()[0].loop);

    sm.PlaySoundFx(StringConst::SOUND_LIGHTNING, true);  // the bee channel is busy
    ASSERT_EQ(sm.listLoopAudioSource.size(), 2u);
    // Additional loop channels are components on one shared holder object, not objects of their
    // own.
    EXPECT_EQ(&sm.listLoopAudioSource[1]->gameObject(), sm.loopAudioSourceTf.get());

    // Both idle: the later one is taken.
    sm.listLoopAudioSource[0]->Stop();
    sm.listLoopAudioSource[1]->Stop();
    // Channel 0 last played the bee and channel 1 the lightning. Neither holds the fire clip, so
    // the choice falls on an idle one, and the last in the list wins.
    sm.PlaySoundFx(StringConst::SOUND_FIRE, true);
    EXPECT_EQ(sm.listLoopAudioSource.size(), 2u);
    EXPECT_EQ(sm.listLoopAudioSource[1]->clip()->name(), "FireToonish");
    EXPECT_EQ(sm.listLoopAudioSource[0]->clip()->name(), "bee_hive");
    // Channel 0 still holds the bee clip from before, so it is picked by its clip while the fire
    // keeps channel 1 busy.
    sm.PlaySoundFx(StringConst::SOUND_BEE, true);  // its old channel is idle: reused
    EXPECT_EQ(sm.listLoopAudioSource.size(), 2u);
    EXPECT_TRUE(sm.listLoopAudioSource[0]->isPlaying());
}

TEST_F(SoundManagerTest, AManagerInANewSceneRemovesItselfAndThePersistentOneCarriesOn) {
    SoundManager& sm = SoundManager::Instance();
    // Away from the default 1.0, so a newcomer that loaded or reset the settings would be noticed
    // below.
    sm.SetSoundFxVolume(0.3f);
    sm.PlayMusic(StringConst::SOUND_BGM_MAIN);
    // Absent from both the sound bank and the new scene's manager, so finding it later proves that
    // the old dictionary was kept.
    const AudioClipPtr extra = TestClip("extra");
    sm.audioClips.push_back(extra);
    ASSERT_EQ(sm.GetAudio("extra"), extra);
    const size_t clips = sm.dictAudios.size();

    engine->RegisterScene("Chapter 1", [](Scene& s) {
        GameObject& go = s.CreateGameObject("SoundManager");
        // The clips are set during the build, so this manager already has a list of its own when
        // its creation step finds the persistent one.
        go.AddComponent<SoundManager>().audioClips = {TestClip("win")};
    });
    engine->LoadSceneNow("Chapter 1");
    // The duplicate is removed during this frame, so counting managers any earlier could still
    // find two.
    Frames(1);

    std::vector<SoundManager*> all;
    engine->FindObjectsOfType(all, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], &sm);
    EXPECT_EQ(&SoundManager::Instance(), &sm);
    EXPECT_FLOAT_EQ(SoundManager::soundFXVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Store().GetFloat(StringConst::SAVE_SOUND_EFFECT_VOLUME, -1.0f), 0.3f);
    // An unchanged count shows that the newcomer's clip list was not merged in.
    EXPECT_EQ(sm.dictAudios.size(), clips);
    EXPECT_EQ(sm.GetAudio("extra"), extra);
    EXPECT_TRUE(VoiceOf("BGM")) << "the music plays on across the scene change";
    sm.PlaySoundFx(StringConst::SOUND_WIN, false);
    EXPECT_NE(VoiceOf("win")->clip, nullptr);
    // The slider set the channel to 0.3 and one-shots are scaled by 0.3 again, so the voice plays
    // at 0.09.
    EXPECT_FLOAT_EQ(VoiceOf("win")->volume, 0.3f * 0.3f) << "the slider moved: channel and scale";
}

TEST_F(SoundManagerTest, ChannelsWiredByTheSceneAreKept) {
    engine->BeginBuild();
    GameObject& go = GameObject::Create("SoundManager");
    SoundManager& sm = go.AddComponent<SoundManager>();
    AudioSource& fx = GameObject::Create("Fx", &go.transform()).AddComponent<AudioSource>();
    fx.volume(0.7f);
    // Assigned before EndBuild, since the creation step makes only the channels it finds unset.
    sm.default_audio_source_fx = &fx;
    engine->EndBuild(go);

    EXPECT_EQ(sm.default_audio_source_fx.get(), &fx);
    // The saved effects volume is 1.0 on a first run, so a creation step that applied it would
    // have overwritten 0.7.
    EXPECT_FLOAT_EQ(fx.volume(), 0.7f) << "the creation step leaves the effects channel's volume alone";
    EXPECT_TRUE(sm.default_audio_source_music) << "the missing one is made";
    sm.PlaySoundFx(StringConst::SOUND_COIN_IN, false);
    // Channel 0.7 times the saved scale 1.0.
    EXPECT_FLOAT_EQ(VoiceOf("coin_get")->volume, 0.7f);

    // A channel that went away is simply skipped.
    Destroy(fx.gameObject());
    // After this frame the manager's reference is empty, so each of the next three calls has to
    // check it before use.
    Frames(1);
    sm.PlaySoundFx(StringConst::SOUND_COIN_IN, false);
    sm.SetSoundFxVolume(0.4f);
    sm.SetSoundMute(true);
    // The 1 comes from the play made before the channel was destroyed. No replacement channel is
    // created on demand.
    EXPECT_EQ(audio->PlayCount("coin_get"), 1);
}

}  // namespace
