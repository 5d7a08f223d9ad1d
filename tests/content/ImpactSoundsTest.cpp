// The hits on the teacher sound like what struck her, and her slap is the loudest blow of the
// lesson.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/sounds/GameSounds.h"
#include "content/sounds/ImpactSounds.h"
#include "content/sounds/SoundRecipes.h"
#include "platform/audio/SoundBank.h"
#include "shell/HitSoundKind.h"
#include "support/ToneEnergy.h"

namespace {

double RmsDb(std::span<const float> s) {
    double e = 0.0;
    for (float x : s) e += double(x) * x;
    return 10.0 * std::log10(std::max(e / std::max<std::size_t>(1, s.size()), 1e-12));
}

// Share of the energy in each of a few octave bands (Goertzel at their centres, summed over
// short windows), and how it runs over time: a rough fingerprint of a sound.
constexpr std::array<double, 8> kBands = {80, 160, 320, 640, 1280, 2560, 5120, 10240};
constexpr int kSlices = 4;
using Print = std::array<double, kBands.size() * kSlices + kSlices>;

Print Fingerprint(const AudioClip& clip) {
    Print p{};
    const auto s = clip.samples();
    // The first 0.4 s in four slices: what the ear takes a hit by.
    const std::size_t slice = std::size_t(0.1 * AudioClip::kSampleRate);
    constexpr std::size_t kWindow = 512;
    for (int k = 0; k < kSlices; ++k) {
        const std::size_t from = std::min(s.size(), slice * k), to = std::min(s.size(), slice * (k + 1));
        double energy = 0;
        for (std::size_t i = from; i < to; ++i) energy += double(s[i]) * s[i];
        p[kBands.size() * kSlices + k] = energy;
        for (std::size_t w = from; w + kWindow <= to; w += kWindow)
            for (std::size_t b = 0; b < kBands.size(); ++b)
                p[kBands.size() * k + b] += ToneEnergy(s.subspan(w, kWindow), kBands[b]);
    }
    // Loudness apart, what is where: log of each share, so a quiet band still counts.
    double total = 0;
    for (double v : p) total += v;
    for (double& v : p) v = std::log10(v / std::max(total, 1e-12) + 1e-6);
    return p;
}

double Distance(const Print& a, const Print& b) {
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(d / a.size());
}

struct ImpactSoundsTest : ::testing::Test {
    void SetUp() override { RegisterGameSounds(); }
};

}  // namespace

TEST_F(ImpactSoundsTest, EveryKindOfObjectHasItsOwnHitSound) {
    const std::array<const char*, kObjectTypeCount> expected = {
        "hit_paper",    // PaperBall
        "hit_metal",    // PaperClip
        "hit_paper",    // Eraser
        "hit_water",    // WaterBall
        "hit_fur",      // Mouse
        "hit_buzz",     // BeeHive
        "hit_zap",      // ElectricGun
        "hit_squelch",  // Diaper
        "hit_fire",     // FireBox
        "hit_squelch",  // Poison
    };
    for (int k = 0; k < kObjectTypeCount; ++k) {
        const std::string_view clip = HitSoundClip(static_cast<ObjectType>(k));
        EXPECT_EQ(clip, expected[static_cast<size_t>(k)]) << ObjectTypeName(static_cast<ObjectType>(k));
        EXPECT_TRUE(SoundBank::Has(clip)) << clip;
    }
    EXPECT_EQ(HitSoundClip(static_cast<ObjectType>(42)), "hit_paper") << "an unknown kind still sounds";
}

TEST_F(ImpactSoundsTest, TheEightHitSoundsAreDistinct) {
    std::array<Print, kHitSoundKindCount> prints;
    for (int k = 0; k < kHitSoundKindCount; ++k)
        prints[static_cast<size_t>(k)] =
            Fingerprint(*SoundBank::Synthesize(HitSoundClip(static_cast<HitSoundKind>(k))));
    // The same sound against itself is 0; two different recipes stand well apart.
    double closest = 1e9;
    std::string pair;
    for (int a = 0; a < kHitSoundKindCount; ++a)
        for (int b = a + 1; b < kHitSoundKindCount; ++b) {
            const double d = Distance(prints[static_cast<size_t>(a)], prints[static_cast<size_t>(b)]);
            if (d < closest) {
                closest = d;
                pair = std::string(HitSoundClip(static_cast<HitSoundKind>(a))) + " and " +
                       std::string(HitSoundClip(static_cast<HitSoundKind>(b)));
            }
        }
    EXPECT_GT(closest, 0.35) << "closest pair: " << pair;
}

TEST_F(ImpactSoundsTest, TheSlapIsTheLoudestBlow) {
    // Before: the plain crack, at about -24 dB RMS over its clip.
    const auto oldSlap = sounds::Slap();
    const auto oldMonkey = sounds::MonkeySlap();
    struct Case {
        const char* clip;
        double before;
    };
    double loudestHit = -100;
    std::string loudestName;
    for (std::string_view name : {"VaultDoor", "hit_paper", "hit_metal", "hit_water", "hit_fur", "hit_buzz",
                                  "hit_zap", "hit_squelch", "hit_fire", "electric", "FireToonish"}) {
        const double db = RmsDb(SoundBank::Synthesize(name)->samples());
        if (db > loudestHit) loudestHit = db, loudestName = name;
    }
    for (const Case& c : {Case{"teacher_slap", RmsDb(oldSlap)}, Case{"monkey_slap", RmsDb(oldMonkey)}}) {
        const double now = RmsDb(SoundBank::Synthesize(c.clip)->samples());
        RecordProperty(std::string(c.clip) + "_rms_db", std::to_string(now));
        EXPECT_GT(now, c.before + 9.0) << c.clip << ": " << now << " dB RMS, was " << c.before;
        EXPECT_GT(now, loudestHit) << c.clip << " against " << loudestName << " at " << loudestHit;
    }
}
