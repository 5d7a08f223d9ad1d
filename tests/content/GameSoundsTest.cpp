#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/sounds/GameSounds.h"
#include "platform/audio/SoundBank.h"
#include "support/ToneEnergy.h"

namespace {

float Peak(std::span<const float> s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

float MaxStep(std::span<const float> s) {
    float m = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

double Energy(std::span<const float> s) {
    double e = 0.0;
    for (float x : s) e += double(x) * x;
    return e;
}

std::span<const float> Window(const AudioClip& clip, float from, float to) {
    const auto s = clip.samples();
    const std::size_t a = std::min(s.size(), std::size_t(from * AudioClip::kSampleRate));
    const std::size_t b = std::min(s.size(), std::size_t(to * AudioClip::kSampleRate));
    return s.subspan(a, b - a);
}

// Registered as the game does at start-up (again, harmlessly, after the test environment).
struct GameSoundsTest : ::testing::Test {
    void SetUp() override { RegisterGameSounds(); }
};

}  // namespace

// The scenes look clips up by these exact names, misspellings included.
TEST_F(GameSoundsTest, NamesAreTheGamesClipNames) {
    const std::vector<std::string_view> expected = {"MouseClick",
                                                    "teacher_threaten1",
                                                    "teacher_threaten2",
                                                    "teacher_angry",
                                                    "teacher_insane",
                                                    "teacher_scold",
                                                    "teacher_damage",
                                                    "teacher_caught",
                                                    "Scream-Long",
                                                    "teacher_fire",
                                                    "teacher_zap",
                                                    "teacher_vommit",
                                                    "teacher_slap",
                                                    "student_laugh1",
                                                    "student_laugh2",
                                                    "student_laugh3",
                                                    "student_hello_1",
                                                    "student_hello_2",
                                                    "student_hello_3",
                                                    "student_scared",
                                                    "sutdent_cry",
                                                    "VaultDoor",
                                                    "FireToonish",
                                                    "electric",
                                                    "ThrowItem",
                                                    "bee_hive",
                                                    "win",
                                                    "lose",
                                                    "bgm_game",
                                                    "BGM",
                                                    "coin_get",
                                                    "cashout",
                                                    "monkey_scream_short",
                                                    "monkey_scream_long",
                                                    "monkey_slap",
                                                    "monkey_scold1",
                                                    "monkey_scold2",
                                                    "monkey_trolled",
                                                    "monkey_throw_banana",
                                                    "monkey_die",
                                                    "monkey_attack",
                                                    "monkey_hurt1",
                                                    "monkey_hurt2",
                                                    "bgm_boss",
                                                    "boss_taunt_1",
                                                    "boss_taunt_2",
                                                    "boss_die",
                                                    "cast_aoe",
                                                    "hit_aoe",
                                                    "walk_1",
                                                    "walk_2",
                                                    "player_hurt_1",
                                                    "player_hurt_2",
                                                    "student_die",
                                                    "revive",
                                                    "bgm_chapter2",
                                                    "bgm_chapter3",
                                                    "bgm_chapter4",
                                                    "bgm_boss_drive",
                                                    "bgm_boss_fury",
                                                    "hit_paper",
                                                    "hit_metal",
                                                    "hit_water",
                                                    "hit_fur",
                                                    "hit_buzz",
                                                    "hit_zap",
                                                    "hit_squelch",
                                                    "hit_fire",
                                                    "teacher_turn_cue"};
    EXPECT_EQ(SoundBank::Names(), expected);
    EXPECT_TRUE(SoundBank::IsLoop("bgm_game"));
    EXPECT_TRUE(SoundBank::IsLoop("BGM"));
    EXPECT_TRUE(SoundBank::IsLoop("bgm_boss"));
    EXPECT_FALSE(SoundBank::IsLoop("coin_get"));
}

TEST_F(GameSoundsTest, EveryClipIsCleanAudioOfExactlyItsRegisteredLength) {
    for (const auto& clip : SoundBank::SynthesizeAll()) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name());
        // A run without a device plays the clip for its registered length, so the recipe must make
        // exactly that much (the bank would otherwise trim or pad it, with a warning).
        EXPECT_EQ(SoundBank::Render(clip->name())->frames(), clip->frames());
        const auto s = clip->samples();
        ASSERT_GT(s.size(), 0u);
        bool finite = true;
        for (float x : s) finite = finite && std::isfinite(x);
        EXPECT_TRUE(finite);
        const float peak = Peak(s);
        EXPECT_LT(peak, 1.0f);
        EXPECT_GT(peak, 0.3f) << "too quiet";
        if (SoundBank::IsLoop(clip->name())) {
            // Over a minute before it comes round again (see TracksDoNotRepeatBeforeTheirEnd).
            EXPECT_GE(clip->length(), 60.0f);
            EXPECT_LE(clip->length(), 100.0f);
            // Seamless: wrapping from the last sample to the first is no bigger a step than
            // the music takes anywhere inside the loop.
            EXPECT_LE(std::fabs(s.back() - s.front()), MaxStep(s));
            // Music all the way through: no silent second anywhere.
            for (float t = 0.0f; t + 1.0f <= clip->length(); t += 1.0f)
                EXPECT_GT(Energy(Window(*clip, t, t + 1.0f)), 1.0) << "quiet at " << t << " s";
        } else {
            EXPECT_LE(clip->length(), 3.0f);
            // Faded at both ends, so starting or ending never clicks.
            EXPECT_LT(std::fabs(s.front()), 1e-3f);
            EXPECT_LT(std::fabs(s.back()), 1e-3f);
        }
    }
}

// Seeded noise only: every build of a clip is the same, whichever thread makes it.
TEST_F(GameSoundsTest, ClipsAreDeterministic) {
    const auto a = SoundBank::Synthesize("student_laugh2");
    const auto fresh = SoundBank::Render("student_laugh2");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), fresh->samples().begin(),
                           fresh->samples().end()));
}

// A few sounds checked for what makes them what they are.
TEST_F(GameSoundsTest, KeySoundsHaveTheirCharacter) {
    // The coin: B5 first, then E6.
    const auto coin = SoundBank::Synthesize("coin_get");
    const auto first = Window(*coin, 0.01f, 0.07f), second = Window(*coin, 0.09f, 0.2f);
    EXPECT_GT(ToneEnergy(first, 987.8), 10.0 * ToneEnergy(first, 1318.5));
    EXPECT_GT(ToneEnergy(second, 1318.5), 10.0 * ToneEnergy(second, 987.8));

    // A slap is over almost at once: a blow, not a roar, however loud it is.
    const auto slap = SoundBank::Synthesize("teacher_slap");
    EXPECT_GT(Energy(Window(*slap, 0.0f, 0.12f)), 0.8 * Energy(slap->samples()));

    // The buzz is a steady hum: its fundamental stands far above a neighbouring frequency.
    const auto buzz = SoundBank::Synthesize("electric");
    const auto mid = Window(*buzz, 0.2f, 1.0f);
    EXPECT_GT(ToneEnergy(mid, 110.0), 20.0 * ToneEnergy(mid, 137.0));

    // Both tracks hold exactly 40 bars of 4/4: 120 BPM in class, a faster 150 in the boss fight.
    const auto game = SoundBank::Synthesize("bgm_game"), boss = SoundBank::Synthesize("bgm_boss");
    EXPECT_EQ(game->frames(), std::size_t(80 * AudioClip::kSampleRate));  // 160 beats at 120
    EXPECT_EQ(boss->frames(), std::size_t(64 * AudioClip::kSampleRate));  // 160 beats at 150
}

// A track made of one short loop played over and over would match itself shifted by the loop's
// length. Compared by loudness in 20 ms steps, no track matches itself at any shift short of its
// whole length: its sections differ.
TEST_F(GameSoundsTest, TracksDoNotRepeatBeforeTheirEnd) {
    constexpr std::size_t kStep = AudioClip::kSampleRate / 50;
    for (std::string_view name : SoundBank::Names()) {
        if (!SoundBank::IsLoop(name)) continue;
        SCOPED_TRACE(std::string(name));
        const auto clip = SoundBank::Synthesize(name);
        const auto s = clip->samples();
        std::vector<float> loudness;
        for (std::size_t i = 0; i + kStep <= s.size(); i += kStep)
            loudness.push_back(static_cast<float>(std::sqrt(Energy(s.subspan(i, kStep)) / kStep)));
        double mean = 0.0;
        for (float l : loudness) mean += l;
        mean /= static_cast<double>(loudness.size());
        const std::size_t n = loudness.size();
        double closest = 1e9;
        float closestAt = 0.0f;
        // Shifts of at least two seconds: below that, a beat simply resembles the next one.
        for (std::size_t shift = 100; shift + 100 <= n; ++shift) {
            double d = 0.0;
            for (std::size_t t = 0; t < n; ++t) d += std::fabs(loudness[t] - loudness[(t + shift) % n]);
            d /= static_cast<double>(n) * mean;
            if (d < closest) closest = d, closestAt = static_cast<float>(shift) / 50.0f;
        }
        EXPECT_GT(closest, 0.1) << "matches itself " << closestAt << " s on";
    }
}