/*
 * Checks the backend that plays without a device. It keeps a list of live voices and a history of
 * plays and stops, and its clock moves only by the seconds passed to Update, so the tests decide
 * exactly when a voice runs out. Two tests look beyond that: one swaps the current backend through
 * AudioBackend, the other makes sure that deferred clips are never built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/AudioTestClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"

using Kind = NullAudioBackend::Record::Kind;

TEST(NullAudioBackend, RecordsPlaysAndStopsWithTheirTime) {
    NullAudioBackend audio;
    const auto music = SecondsClip("bgm_game", 2.0f);
    const auto click = SecondsClip("MouseClick", 0.05f);
    audio.Update(1.5f);
    const VoiceId m = audio.PlayVoice(music, 0.8f, true);
    // The clock adds up the steps: 1.5 + 0.25 = 1.75 s, the time expected for the second play.
    audio.Update(0.25f);
    const VoiceId c = audio.PlayVoice(click, 0.5f, false);
    audio.SetVoiceVolume(m, 0.3f);
    audio.StopVoice(m);
    ASSERT_NE(m, kNoVoice);
    ASSERT_NE(c, kNoVoice);
    EXPECT_NE(m, c);

    const auto& r = audio.records();
    // Two plays and one stop; the volume change adds no record of its own.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, Kind::Play);
    EXPECT_EQ(r[0].clip, "bgm_game");
    EXPECT_FLOAT_EQ(r[0].volume, 0.8f);
    EXPECT_TRUE(r[0].loop);
    EXPECT_DOUBLE_EQ(r[0].time, 1.5);
    EXPECT_EQ(r[1].clip, "MouseClick");
    EXPECT_FALSE(r[1].loop);
    EXPECT_DOUBLE_EQ(r[1].time, 1.75);
    EXPECT_EQ(r[2].kind, Kind::Stop);
    EXPECT_EQ(r[2].voice, m);
    // A stop record carries the volume the voice had at the end, not the 0.8 it started with.
    EXPECT_FLOAT_EQ(r[2].volume, 0.3f);
    EXPECT_EQ(audio.PlayCount("MouseClick"), 1);
    EXPECT_FALSE(audio.IsClipPlaying("bgm_game"));
}

TEST(NullAudioBackend, OneShotEndsAfterItsLengthLoopDoesNot) {
    NullAudioBackend audio;
    const VoiceId shot = audio.PlayVoice(SecondsClip("teacher_damage", 0.5f), 1.0f, false);
    const VoiceId loop = audio.PlayVoice(SecondsClip("bee_hive", 0.5f), 1.0f, true);
    for (int i = 0; i < 29; ++i) audio.Update(1.0f / 60.0f);  // 0.483 s
    EXPECT_TRUE(audio.IsVoicePlaying(shot));
    audio.Update(1.0f / 60.0f);  // 0.5 s: the clip has played out
    EXPECT_FALSE(audio.IsVoicePlaying(shot));
    // A voice that is over has no volume, so the optional is empty and must not be dereferenced.
    EXPECT_FALSE(audio.VoiceVolume(shot).has_value());

    // 600 steps make 10 s, twenty rounds of the 0.5 s loop.
    for (int i = 0; i < 600; ++i) audio.Update(1.0f / 60.0f);
    EXPECT_TRUE(audio.IsVoicePlaying(loop));
    EXPECT_TRUE(audio.IsClipPlaying("bee_hive"));
    ASSERT_EQ(audio.voices().size(), 1u);
    // Ending by itself is not a stop.
    EXPECT_EQ(audio.records().size(), 2u);
    audio.StopVoice(loop);
    EXPECT_FALSE(audio.IsVoicePlaying(loop));
    EXPECT_EQ(audio.records().back().kind, Kind::Stop);
}

TEST(NullAudioBackend, NothingToPlayOrStopLeavesNoTrace) {
    NullAudioBackend audio;
    EXPECT_EQ(audio.PlayVoice(nullptr, 1.0f, false), kNoVoice);
    // A clip with no frames is treated like a null one: no voice and no record.
    EXPECT_EQ(audio.PlayVoice(ConstantClip("empty", 0, 0.0f), 1.0f, false), kNoVoice);
    const VoiceId v = audio.PlayVoice(SecondsClip("walk_1", 0.1f), 1.0f, false);
    // Runs the 0.1 s clip past its end, so the calls below meet an id that is no longer live.
    audio.Update(0.2f);
    audio.StopVoice(v);  // already over
    audio.StopVoice(kNoVoice);
    audio.StopVoice(v + 1000);  // never existed
    audio.SetVoiceVolume(v, 0.5f);
    ASSERT_EQ(audio.records().size(), 1u);
    EXPECT_EQ(audio.records()[0].kind, Kind::Play);
}

TEST(NullAudioBackend, BadVolumesAreClampedWithAWarning) {
    struct Case {
        float in, out;
    };
    // Only 0.5 is within range and passes without a warning. NaN becomes 0 here.
    const Case cases[] = {{0.5f, 0.5f}, {-0.2f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
    NullAudioBackend audio;
    const VoiceId v = audio.PlayVoice(SecondsClip("win", 1.0f), 1.0f, true);
    Log::SetConsole(false);
    for (const Case& c : cases) {
        LogCapture log;
        audio.SetVoiceVolume(v, c.in);
        EXPECT_FLOAT_EQ(*audio.VoiceVolume(v), c.out) << c.in;
        // NaN compares unequal to everything, so that row expects a warning too.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "volume"), c.in != c.out) << c.in;
    }
}

TEST(NullAudioBackend, StopAllStopsAndRecordsEveryVoice) {
    NullAudioBackend audio;
    audio.PlayVoice(SecondsClip("a", 1.0f), 1.0f, true);
    audio.PlayVoice(SecondsClip("b", 1.0f), 1.0f, false);
    audio.SetRecording(false);
    audio.PlayVoice(SecondsClip("c", 1.0f), 1.0f, false);  // tracked, not recorded
    audio.SetRecording(true);
    EXPECT_EQ(audio.voices().size(), 3u);
    audio.StopAllVoices();
    EXPECT_TRUE(audio.voices().empty());
    // Two recorded plays and three stops. The voice started while recording was off still gets its
    // stop record, and it comes last because voices stop in the order they started.
    ASSERT_EQ(audio.records().size(), 5u);
    EXPECT_EQ(audio.records()[4].clip, "c");
    EXPECT_EQ(audio.records()[4].kind, Kind::Stop);
}

TEST(AudioBackend, CurrentIsNullUntilReplaced) {
    auto* null = dynamic_cast<NullAudioBackend*>(&AudioBackend::Current());
    ASSERT_NE(null, nullptr);
    NullAudioBackend& mine = AudioBackend::Emplace<NullAudioBackend>();
    EXPECT_EQ(&AudioBackend::Current(), &mine);
    const VoiceId a = AudioBackend::Current().PlayVoice(SecondsClip("x", 1.0f), 1.0f, true);
    EXPECT_TRUE(mine.IsVoicePlaying(a));

    // Ids are unique for the whole run, so an id kept across a backend change reads as stopped.
    AudioBackend& fresh = AudioBackend::Install(nullptr);
    EXPECT_FALSE(fresh.IsVoicePlaying(a));
    const VoiceId b = fresh.PlayVoice(SecondsClip("x", 1.0f), 1.0f, true);
    EXPECT_NE(a, b);
    EXPECT_TRUE(fresh.IsVoicePlaying(b));
}

namespace {
// Fails the test from inside the builder if anything asks for the samples. It returns the 4410
// frames the clip declares.
std::vector<float> NeverWanted() {
    ADD_FAILURE() << "a backend without a device built a clip";
    return std::vector<float>(4410, 0.1f);
}
}  // namespace

TEST(NullAudioBackend, PlaysDeferredClipsByNameAndLengthWithoutBuildingThem) {
    NullAudioBackend audio;
    const auto clip = std::make_shared<const AudioClip>("teacher_damage", 4410, NeverWanted);
    audio.Prepare(std::vector<AudioClipPtr>{clip});
    const VoiceId shot = audio.PlayVoice(clip, 1.0f, false);
    ASSERT_NE(shot, kNoVoice);
    EXPECT_EQ(audio.PlayCount("teacher_damage"), 1);
    // 4410 frames at 44100 a second are 0.1 s, so the voice is still live at 0.09 s.
    audio.Update(0.09f);
    EXPECT_TRUE(audio.IsVoicePlaying(shot));
    audio.Update(0.01f);  // 0.1 s: the clip's length, known without its samples
    EXPECT_FALSE(audio.IsVoicePlaying(shot));
    EXPECT_TRUE(clip->untouched());
}

// A headless run of a million frames plays sounds all along: the history stays bounded (the
// latest plays, in order) while the play counts still cover every play.
TEST(NullAudioBackend, HistoryStaysBoundedOverALongRun) {
    NullAudioBackend audio;
    const auto click = SecondsClip("MouseClick", 0.01f);
    const auto hit = SecondsClip("VaultDoor", 0.01f);
    constexpr int kPlays = 50000;
    for (int i = 0; i < kPlays; ++i) {
        // Even rounds play the click and odd ones the hit: 25000 of each, with the hit last at i =
        // 49999.
        audio.PlayVoice(i % 2 ? hit : click, 1.f, false);
        // Longer than either clip, so each voice is over before the next starts.
        audio.Update(0.02f);
    }
    EXPECT_LE(audio.records().size(), NullAudioBackend::kMaxRecords);
    EXPECT_GE(audio.records().size(), NullAudioBackend::kMaxRecords / 2);
    EXPECT_EQ(audio.records().back().clip, "VaultDoor");
    // The last play comes before its own Update, at 49999 * 0.02 = 999.98 s. The tolerance leaves
    // room for rounding.
    EXPECT_NEAR(audio.records().back().time, (kPlays - 1) * 0.02, 1e-3);
    EXPECT_EQ(audio.PlayCount("MouseClick"), kPlays / 2);
    EXPECT_EQ(audio.PlayCount("VaultDoor"), kPlays / 2);
    audio.ClearRecords();
    // Clearing the history resets the play counts as well.
    EXPECT_EQ(audio.PlayCount("VaultDoor"), 0);
}
