/*
 * Drives VoiceMixer by hand: voices are started on small clips with predictable samples, blocks
 * are mixed into a buffer, and the output is compared with values worked out from the clips.
 * Mixing advances each sounding voice, so the order and size of the Mix calls decide which samples
 * land in the buffer. Finished voices hand their clips back through Reclaim. The fixture gives
 * every test a new mixer, buffer and id counter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/AudioTestClips.h"
#include "platform/audio/VoiceMixer.h"

namespace {

// Sample i holds i / frames, so an output value reveals the position it was read from.
AudioClipPtr RampClip(std::size_t frames) {
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / frames;
    return std::make_shared<const AudioClip>("ramp", std::move(s));
}

// Samples run from 0.001 to 0.300 and none is zero, so a zero in the output means that the voice
// is not sounding.
std::vector<float> Steps() {
    std::vector<float> s(300);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.001f * static_cast<float>(i + 1);
    return s;
}

struct MixerFixture : ::testing::Test {
    VoiceMixer mixer;
    AudioClipPtr released;
    std::vector<float> out = std::vector<float>(512, 0.0f);
    VoiceId next = 1;
    // An id is used up even when the mixer refuses the voice; callers see the refusal as kNoVoice.
    VoiceId Start(const AudioClipPtr& clip, float volume, bool loop) {
        const VoiceId id = next++;
        return mixer.Start(id, clip, volume, loop, released) ? id : kNoVoice;
    }
    void Mix(int frames) { mixer.Mix(out.data(), frames); }
};

}  // namespace

TEST_F(MixerFixture, SumsVoicesAtTheirVolumes) {
    Start(ConstantClip("a", 400, 0.25f), 0.5f, false);
    Start(ConstantClip("b", 400, 0.1f), 1.0f, false);
    Mix(256);
    // 0.25 * 0.5 + 0.1 * 1.0 = 0.225. Both clips have 400 samples, so neither ends inside the
    // block.
    for (int i = 0; i < 256; ++i) ASSERT_NEAR(out[i], 0.225f, 1e-6f) << i;
}

TEST_F(MixerFixture, OneShotEndsOnItsLastSampleAndIsReclaimed) {
    const auto clip = ConstantClip("shot", 100, 0.5f);
    const VoiceId id = Start(clip, 1.0f, false);
    EXPECT_TRUE(mixer.IsPlaying(id));
    Mix(256);
    EXPECT_FLOAT_EQ(out[99], 0.5f);
    EXPECT_FLOAT_EQ(out[100], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
    std::array<AudioClipPtr, VoiceMixer::kMaxVoices> back;
    ASSERT_EQ(mixer.Reclaim(back), 1);
    EXPECT_EQ(back[0], clip);
    EXPECT_EQ(mixer.ActiveCount(), 0);
}

TEST_F(MixerFixture, LoopWrapsSampleAccurately) {
    const VoiceId id = Start(RampClip(10), 0.5f, true);
    Mix(25);
    Mix(25);  // across two blocks, the position carries on
    // The buffer now holds the second block, which starts at position 25 % 10 = 5, so out[0] is
    // 0.5 * 5 / 10 = 0.25.
    for (int i = 0; i < 25; ++i) ASSERT_NEAR(out[i], 0.5f * ((25 + i) % 10) / 10.0f, 1e-6f) << i;
    EXPECT_TRUE(mixer.IsPlaying(id));
}

TEST_F(MixerFixture, VolumeChangesAndStopsRampInsteadOfJumping) {
    const VoiceId id = Start(ConstantClip("hum", 10000, 0.8f), 1.0f, true);
    Mix(64);
    mixer.SetVolume(id, 0.0f);
    Mix(512);
    // At a constant 0.8 the only change between neighbours is the volume ramp, so a step can be no
    // larger than 0.8 times the ramp per sample, plus rounding.
    for (int i = 1; i < 512; ++i)
        ASSERT_LE(std::fabs(out[i] - out[i - 1]), 0.8f * VoiceMixer::kRampPerSample + 1e-6f);
    EXPECT_FLOAT_EQ(out[511], 0.0f);   // 256 samples of ramp reach silence
    EXPECT_TRUE(mixer.IsPlaying(id));  // quiet is not stopped

    mixer.SetVolume(id, 1.0f);
    // 512 samples outlast the 256-sample ramp, so the voice is back at full volume before Stop
    // starts its fade.
    Mix(512);
    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));  // at once, even while it fades
    Mix(512);
    // The fade has barely begun at the first sample, hence close to 0.8; by sample 300 it is over.
    EXPECT_NEAR(out[0], 0.8f, 0.01f);
    EXPECT_LT(out[100], out[0]);
    EXPECT_FLOAT_EQ(out[300], 0.0f);
    std::array<AudioClipPtr, VoiceMixer::kMaxVoices> back;
    EXPECT_EQ(mixer.Reclaim(back), 1);
}

TEST(VoiceMixer, SoftClipKeepsQuietSoundsAndBoundsLoudOnes) {
    struct Case {
        float in, lo, hi;
    };
    // Where lo equals hi the output must match exactly: up to 0.75 either way the input passes
    // unchanged. 0.9 may be bent slightly, and far larger inputs settle just inside or at 1 in
    // size.
    const Case cases[] = {{0.0f, 0.0f, 0.0f},  {0.5f, 0.5f, 0.5f},  {-0.75f, -0.75f, -0.75f},
                          {0.9f, 0.85f, 0.9f}, {2.0f, 0.99f, 1.0f}, {-40.0f, -1.0f, -0.999f}};
    for (const Case& c : cases) {
        const float y = VoiceMixer::SoftClip(c.in);
        EXPECT_GE(y, c.lo) << c.in;
        EXPECT_LE(y, c.hi) << c.in;
    }
    // Monotonic through the knee: louder in is never quieter out.
    float prev = -1.0f;
    for (float x = -3.0f; x <= 3.0f; x += 0.01f) {
        const float y = VoiceMixer::SoftClip(x);
        ASSERT_GE(y, prev) << x;
        prev = y;
    }
}

TEST_F(MixerFixture, FullMixerStealsTheOldestOneShotButNeverALoop) {
    const auto clip = ConstantClip("c", 1000, 0.01f);
    const VoiceId loop = Start(clip, 1.0f, true);
    const VoiceId oldestShot = Start(clip, 1.0f, false);
    // Counting from 2 allows for the loop and the first one-shot, so this fills the last slot. The
    // loop is older than every one-shot, so stealing simply by age would take it and fail the
    // checks below.
    for (int i = 2; i < VoiceMixer::kMaxVoices; ++i) ASSERT_NE(Start(clip, 1.0f, false), kNoVoice);
    const VoiceId extra = Start(clip, 1.0f, false);
    ASSERT_NE(extra, kNoVoice);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(oldestShot));
    EXPECT_TRUE(mixer.IsPlaying(extra));

    VoiceMixer loops;
    AudioClipPtr dropped;
    for (VoiceId id = 1; id <= VoiceMixer::kMaxVoices; ++id)
        ASSERT_TRUE(loops.Start(id, clip, 1.0f, true, dropped));
    // With only loops in the slots there is nothing to steal, so the new voice is refused.
    EXPECT_FALSE(loops.Start(999, clip, 1.0f, false, dropped));
}

TEST_F(MixerFixture, AVoiceOnAClipStillBeingBuiltWaitsSilentlyThenPlaysFromItsStart) {
    const auto clip = std::make_shared<const AudioClip>("steps", 300, Steps);
    const VoiceId id = Start(clip, 1.0f, false);
    ASSERT_NE(id, kNoVoice);
    Mix(256);
    EXPECT_EQ(std::count(out.begin(), out.begin() + 256, 0.0f), 256);
    EXPECT_TRUE(mixer.IsPlaying(id)) << "a waiting voice is playing";
    EXPECT_TRUE(clip->untouched()) << "the mixer never builds";

    clip->Prepare();
    Mix(256);
    EXPECT_FLOAT_EQ(out[0], 0.001f) << "from the first sample, not from where it would have been";
    // Sample 255 is 0.001 * 256. The silent block did not move the position; otherwise the clip
    // would have only 44 samples left here.
    EXPECT_FLOAT_EQ(out[255], 0.256f);
    Mix(256);
    // 300 - 256 = 44 samples remain, so index 43 is the last, at 0.300, and silence follows.
    EXPECT_FLOAT_EQ(out[43], 0.3f);
    EXPECT_FLOAT_EQ(out[44], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
    std::array<AudioClipPtr, VoiceMixer::kMaxVoices> back;
    EXPECT_EQ(mixer.Reclaim(back), 1);

    // Stopped before its samples came: it ends without a sound.
    const auto late = std::make_shared<const AudioClip>("late", 300, Steps);
    const VoiceId stopped = Start(late, 1.0f, true);
    Mix(64);
    mixer.Stop(stopped);
    late->Prepare();
    Mix(256);
    EXPECT_EQ(std::count(out.begin(), out.begin() + 256, 0.0f), 256);
    EXPECT_EQ(mixer.Reclaim(back), 1);
}

// Layers of one piece started in step wait for the last of them to have its samples, then all
// play from their first sample together; a voice outside the group is not held up.
TEST_F(MixerFixture, VoicesInStepWaitForEachOtherThenPlayTogether) {
    const auto ready = RampClip(1000);
    const auto late = std::make_shared<const AudioClip>("steps", 300, Steps);
    const auto alone = RampClip(1000);
    constexpr std::uint64_t kGroup = 77;
    // The Start helper takes no group, so the mixer is called directly for the pair.
    ASSERT_TRUE(mixer.Start(next++, ready, 1.0f, true, released, kGroup));
    ASSERT_TRUE(mixer.Start(next++, late, 1.0f, true, released, kGroup));
    ASSERT_NE(Start(alone, 1.0f, true), kNoVoice);
    Mix(100);
    // Had the ready layer not waited, its ramp would add the same amount again and give 0.198.
    EXPECT_FLOAT_EQ(out[99], 99.0f / 1000.0f) << "only the voice on its own sounds";

    late->Prepare();
    Mix(100);
    // The ramp on its own is 100 samples on; the pair starts at its first samples, together.
    EXPECT_FLOAT_EQ(out[0], 100.0f / 1000.0f + 0.0f + 0.001f);
    // 0.150 from the lone ramp, 0.050 from the grouped ramp and 0.051 from the steps add up to
    // 0.251.
    EXPECT_FLOAT_EQ(out[50], 150.0f / 1000.0f + 50.0f / 1000.0f + 0.051f);
}
