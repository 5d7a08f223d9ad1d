/*
 * Drives AudioSource components through the engine and checks what reaches the backend. The
 * fixture installs a NullAudioBackend, which keeps live voices and a history of plays and stops,
 * so a test sets up a source, lets time pass with Frames or Seconds, and then reads both. A source
 * has one main voice, started by Play, and any number of one-shots on top; volume, mute and
 * stopping apply to them all. The final test leaves the fixture aside and checks which backend
 * gets installed for a given SDL driver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "audio/AudioTestClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "support/EngineTest.h"

namespace {

using Kind = NullAudioBackend::Record::Kind;

class AudioSourceTest : public EngineTest {
protected:
    // The backend is put in place before AudioSystem is added. The audio pointer refers to the
    // installed backend and holds only until another one replaces it.
    void SetUp() override {
        EngineTest::SetUp();
        audio = &AudioBackend::Emplace<NullAudioBackend>();
        engine->AddSystem<AudioSystem>();
    }

    AudioSource& MakeSource(const std::string& name = "speaker") {
        return GameObject::Create(name).AddComponent<AudioSource>();
    }
    // Counts Stop records, adding each comparison as 0 or 1. A voice that runs out by itself
    // leaves no such record, so this counts only voices that were cut.
    int Stops() const {
        int n = 0;
        for (const auto& r : audio->records()) n += r.kind == Kind::Stop;
        return n;
    }

    NullAudioBackend* audio = nullptr;
    // The waits in the tests are measured against these lengths: 2 s, 0.25 s and 0.5 s.
    const AudioClipPtr music = SecondsClip("bgm_game", 2.0f);
    const AudioClipPtr click = SecondsClip("MouseClick", 0.25f);
    const AudioClipPtr hit = SecondsClip("VaultDoor", 0.5f);
};

TEST_F(AudioSourceTest, PlayRestartsTheMainVoiceAndEndsOrLoopsAsFlagged) {
    AudioSource& source = MakeSource();
    source.clip(hit);
    source.Play();
    const VoiceId first = audio->voices()[0].id;
    Frames(6);
    source.Play();  // restart: the running voice goes, a new one starts
    ASSERT_EQ(audio->voices().size(), 1u);
    EXPECT_NE(audio->voices()[0].id, first);
    EXPECT_EQ(audio->PlayCount("VaultDoor"), 2);
    EXPECT_EQ(Stops(), 1);
    EXPECT_FALSE(audio->voices()[0].loop);
    EXPECT_TRUE(source.isPlaying());

    // 0.6 s outlasts the 0.5 s clip.
    Seconds(0.6f);
    EXPECT_FALSE(source.isPlaying()) << "a one-shot clip ends by itself";

    source.clip(music);
    source.loop(true);
    source.Play();
    // 5 s is two and a half rounds of the 2 s track, so only a looping voice is still there.
    Seconds(5.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(audio->voices()[0].loop);
}

TEST_F(AudioSourceTest, OneShotsLayOverTheMainVoiceAtScaledVolumeAndStopWithIt) {
    AudioSource& source = MakeSource();
    source.volume(0.8f);
    source.clip(music);
    source.loop(true);
    source.Play();
    source.PlayOneShot(click, 0.5f);
    source.PlayOneShot(hit);
    ASSERT_EQ(audio->voices().size(), 3u) << "one-shots never cut the main voice or each other";
    EXPECT_FLOAT_EQ(audio->voices()[0].volume, 0.8f);
    // A one-shot plays at source volume times its scale: 0.8 * 0.5 = 0.4. The next one gives no
    // scale and stays at the full 0.8.
    EXPECT_FLOAT_EQ(audio->voices()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(audio->voices()[2].volume, 0.8f);
    EXPECT_EQ(source.clip(), music) << "a one-shot does not replace the source's clip";

    source.Stop();
    EXPECT_TRUE(audio->voices().empty());
    // Stop leaves one record per voice: the main one and two one-shots.
    EXPECT_EQ(Stops(), 3);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlayingUntilItEnds) {
    AudioSource& source = MakeSource();
    source.PlayOneShot(click, 1.0f);
    EXPECT_TRUE(source.isPlaying());
    // Just past the 0.25 s of the click.
    Seconds(0.3f);
    EXPECT_FALSE(source.isPlaying());
    // Finished one-shots are forgotten: many in a row keep only the live ones.
    for (int i = 0; i < 50; ++i) {
        source.PlayOneShot(click, 1.0f);
        Seconds(0.3f);
    }
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(AudioSourceTest, MuteAndVolumeReachVoicesAlreadyPlaying) {
    AudioSource& source = MakeSource();
    source.volume(0.8f);
    source.clip(music);
    source.loop(true);
    source.Play();
    source.PlayOneShot(hit, 0.5f);
    // The ids are kept because later checks look voices up by id, whatever their place in the
    // list.
    const VoiceId mainVoice = audio->voices()[0].id;
    const VoiceId shot = audio->voices()[1].id;

    source.mute(true);
    EXPECT_FLOAT_EQ(*audio->VoiceVolume(mainVoice), 0.0f);
    EXPECT_FLOAT_EQ(*audio->VoiceVolume(shot), 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "muted voices keep their place";

    source.PlayOneShot(click, 1.0f);  // starts silent while muted
    EXPECT_FLOAT_EQ(audio->voices().back().volume, 0.0f);

    source.mute(false);
    // Unmuting restores the volumes from before, including the one-shot's own scale: 0.8 * 0.5 =
    // 0.4.
    EXPECT_FLOAT_EQ(*audio->VoiceVolume(mainVoice), 0.8f);
    EXPECT_FLOAT_EQ(*audio->VoiceVolume(shot), 0.4f);

    // The one-shot's scale is applied to the new source volume, 0.5 * 0.5 = 0.25, and not to the
    // product it had before.
    source.volume(0.5f);
    EXPECT_FLOAT_EQ(*audio->VoiceVolume(mainVoice), 0.5f);
    EXPECT_FLOAT_EQ(*audio->VoiceVolume(shot), 0.25f);
}

TEST_F(AudioSourceTest, BadVolumesAreClampedOrIgnoredWithAWarning) {
    struct Case {
        float set;
        float expect;
    };
    // 1.5 and -0.2 are clamped to the ends of the range 0 to 1. NaN has no nearest end, so the 0.3
    // set beforehand stays.
    const Case cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.3f}};
    for (const Case& c : cases) {
        AudioSource& source = MakeSource();
        source.volume(0.3f);
        LogCapture log;
        source.volume(c.set);
        EXPECT_FLOAT_EQ(source.volume(), c.expect) << c.set;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "volume")) << c.set;
    }
    AudioSource& source = MakeSource();
    LogCapture log;
    // A negative scale counts as 0: the voice still starts, but silent.
    source.PlayOneShot(click, -1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "scale"));
    ASSERT_EQ(audio->voices().size(), 1u);
    EXPECT_FLOAT_EQ(audio->voices()[0].volume, 0.0f);
}

TEST_F(AudioSourceTest, NoClipPlaysNothingQuietly) {
    AudioSource& source = MakeSource();
    source.clip(music);
    source.loop(true);
    source.Play();
    LogCapture log;
    source.clip(nullptr);
    source.Play();  // an unknown music name: the old track stops, nothing new starts
    source.PlayOneShot(nullptr, 1.0f);
    EXPECT_TRUE(audio->voices().empty());
    EXPECT_EQ(audio->PlayCount("bgm_game"), 1);
    // A null clip is an ordinary case here, so neither Play nor PlayOneShot may log anything.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(source.isPlaying());

    source.clip(hit);
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "the source keeps working afterwards";
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsEveryVoice) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> act;
    };
    // Each row takes the source out of action in another way; with the parent, the source's own
    // flags are left alone and the change must come down the hierarchy.
    const Case cases[] = {
        {"disable", [](AudioSource& s) { s.enabled(false); }},
        {"deactivate", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"deactivate parent", [](AudioSource& s) { s.transform().parent()->gameObject().SetActive(false); }},
        {"destroy object", [](AudioSource& s) { Destroy(s.gameObject()); }},
        {"destroy component", [](AudioSource& s) { Destroy(&s); }},
    };
    for (const Case& c : cases) {
        GameObject& parent = GameObject::Create("pupil");
        // The source sits on a child object so that the parent row has something to switch off.
        AudioSource& source = GameObject::Create("voice", &parent.transform()).AddComponent<AudioSource>();
        source.clip(music);
        source.loop(true);
        source.Play();
        source.PlayOneShot(hit, 1.0f);
        ASSERT_EQ(audio->voices().size(), 2u) << c.what;
        c.act(source);
        Frames(1);  // destroys happen at the end of the frame
        EXPECT_TRUE(audio->voices().empty()) << c.what;
        Destroy(parent);
        Frames(1);
    }
}

TEST_F(AudioSourceTest, PlayOnADisabledSourceWarnsAndPlaysNothing) {
    AudioSource& source = MakeSource();
    source.clip(hit);
    source.enabled(false);
    LogCapture log;
    source.Play();
    source.PlayOneShot(click, 1.0f);
    EXPECT_TRUE(audio->voices().empty());
    // The warning names the object, which MakeSource calls "speaker" by default.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "speaker"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipAtEachEnable) {
    GameObject& go = GameObject::Create("radio");
    // The object stays inactive while its components are set up, so that the first enable comes
    // with the clip and the flag already in place.
    go.SetActive(false);
    AudioSource& source = go.AddComponent<AudioSource>();
    source.clip(music);
    source.loop(true);
    source.playOnAwake(true);
    AudioSource& quiet = go.AddComponent<AudioSource>();
    quiet.clip(hit);  // playOnAwake is off by default

    go.SetActive(true);
    EXPECT_EQ(audio->PlayCount("bgm_game"), 1);
    EXPECT_EQ(audio->PlayCount("VaultDoor"), 0);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(audio->PlayCount("bgm_game"), 2);
    // Two plays but one voice: deactivating the object stopped the first.
    EXPECT_EQ(audio->voices().size(), 1u);
}

TEST_F(AudioSourceTest, SoundRunsOnUnscaledTimeWhileTheGameIsPaused) {
    AudioSource& source = MakeSource();
    Time::timeScale(0.0f);
    // With time scale 0 these frames advance unscaled time only, which pulls the two clocks apart
    // before the sound starts.
    Frames(30);
    source.PlayOneShot(hit, 1.0f);
    EXPECT_NEAR(audio->records().back().time, Time::unscaledTime(), 1e-4)
        << "the backend clock follows real frame time";
    // Slightly longer than the 0.5 s clip, while game time stays at 0.
    Seconds(0.55f);
    EXPECT_FALSE(source.isPlaying()) << "a popup's pause does not hold sounds";
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
}

TEST(AudioSystem, InstallsTheDeviceOrFallsBackToSilence) {
    LogCapture log;
    Log::SetConsole(false);
    // SDL takes its audio driver from this variable when audio is opened, so it has to be set
    // before the call. The final 1 overwrites a value that is already there.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // The cast gives null for any other backend type, so this checks which kind was installed.
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&AudioSystem::InstallDeviceBackend()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sound is off"));

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(dynamic_cast<SdlAudioBackend*>(&AudioSystem::InstallDeviceBackend()), nullptr);
}

}  // namespace
