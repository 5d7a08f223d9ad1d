/*
 * Checks the haptic presets as data, then their way through the static Haptics calls to whichever
 * backend is installed, and last the timing of the rumble backend. RumbleTest installs a
 * RumbleHaptics over fake motors and keeps their State itself, so a test can pull the cable, move
 * the clock and read the pulses back. Play sends a pattern's first pulse at once; later pulses
 * wait for Update, called by Run or by an Engine with a HapticsSystem.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Haptics.h"
#include "platform/services/HapticsSystem.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/RumbleHaptics.h"
#include "platform/services/SdlGamepadRumble.h"

namespace {

// Motors that note every pulse with the time it fired; `ready` plays the gamepad's cable.
class FakeMotors final : public RumbleMotors {
public:
    struct Pulse {
        float time, low, high, seconds;
    };
    // Kept apart from the motors because the backend takes them over by unique_ptr; the test
    // reaches them only through this State, which must outlive the calls made on them.
    struct State {
        bool ready = true;
        float now = 0;
        std::vector<Pulse> pulses;
    };
    explicit FakeMotors(State& s) : state_(s) {}
    bool Ready() override { return state_.ready; }
    void Rumble(float low, float high, float seconds) override {
        state_.pulses.push_back({state_.now, low, high, seconds});
    }

private:
    State& state_;
};

class RumbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        haptics = &Haptics::Emplace<RumbleHaptics>(std::make_unique<FakeMotors>(motors));
    }
    // 60 Hz frames, as HapticsSystem feeds them.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so 1 second gives 60 frames. The clock
        // moves before Update, so a pulse carries the time at the end of its frame.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) {
            motors.now += 1.0f / 60.0f;
            haptics->Update(1.0f / 60.0f);
        }
    }

    FakeMotors::State motors;
    RumbleHaptics* haptics = nullptr;
};

TEST(Haptics, EveryPresetHasAPlayablePattern) {
    for (int i = 0; i < kHapticPresetCount; ++i) {
        const auto preset = static_cast<HapticPreset>(i);
        const auto pattern = Haptics::Pattern(preset);
        ASSERT_FALSE(pattern.empty()) << Haptics::Name(preset);
        EXPECT_FLOAT_EQ(pattern[0].at, 0.0f) << Haptics::Name(preset) << " starts at once";
        // Starting below zero lets the first pulse at 0 pass the strict comparison; after it, no
        // two pulses may share a start time.
        float last = -1.0f;
        for (const HapticPulse& p : pattern) {
            EXPECT_GT(p.at, last) << Haptics::Name(preset);
            EXPECT_GT(p.duration, 0.0f);
            EXPECT_LE(p.duration, 0.2f) << "presets are taps, not buzzes";
            EXPECT_GT(p.low + p.high, 0.0f);
            EXPECT_TRUE(p.low >= 0 && p.low <= 1 && p.high >= 0 && p.high <= 1);
            last = p.at;
        }
    }
    // The game tells its hits apart by feel: soft is gentler than medium, failure knocks twice.
    const auto soft = Haptics::Pattern(HapticPreset::SoftImpact)[0];
    const auto medium = Haptics::Pattern(HapticPreset::MediumImpact)[0];
    EXPECT_LT(soft.low + soft.high, medium.low + medium.high);
    EXPECT_EQ(Haptics::Pattern(HapticPreset::Failure).size(), 2u);
}

TEST(Haptics, PresetsReachTheInstalledBackendAndNothingHappensWithout) {
    // Before any backend is installed a preset is simply dropped.
    Haptics::Play(HapticPreset::HeavyImpact);

    auto& recorder = Haptics::Emplace<RecordingHaptics>();
    Haptics::Play(HapticPreset::SoftImpact);
    Haptics::Play(HapticPreset::Failure);
    Haptics::Play(HapticPreset::SoftImpact);
    EXPECT_EQ(recorder.played(),
              (std::vector{HapticPreset::SoftImpact, HapticPreset::Failure, HapticPreset::SoftImpact}));

    // 42 lies outside the presets, so the call must leave the recorder at its three entries and
    // only warn; the capture still sees the line with the console off.
    LogCapture log;
    Log::SetConsole(false);
    Haptics::Play(static_cast<HapticPreset>(42));
    Log::SetConsole(true);
    EXPECT_EQ(recorder.played().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown preset"));
}

TEST_F(RumbleTest, SingleImpactRumblesAtOnceWithItsStrengths) {
    Haptics::Play(HapticPreset::MediumImpact);
    ASSERT_EQ(motors.pulses.size(), 1u) << "no frame needed for the first pulse";
    const HapticPulse want = Haptics::Pattern(HapticPreset::MediumImpact)[0];
    EXPECT_FLOAT_EQ(motors.pulses[0].low, want.low);
    EXPECT_FLOAT_EQ(motors.pulses[0].high, want.high);
    EXPECT_FLOAT_EQ(motors.pulses[0].seconds, want.duration);
    EXPECT_FALSE(haptics->pending());
    Run(1.0f);
    EXPECT_EQ(motors.pulses.size(), 1u);
}

TEST_F(RumbleTest, FailureIsADoublePulseFiredOnLaterFrames) {
    Haptics::Play(HapticPreset::Failure);
    ASSERT_EQ(motors.pulses.size(), 1u);
    EXPECT_TRUE(haptics->pending());
    Run(1.0f);
    ASSERT_EQ(motors.pulses.size(), 2u);
    // The slack of 1e-4 absorbs the rounding of summed float frames. For example, a start of 0.12
    // s would fire on frame 8, at 0.133 s, less than one frame late.
    const float gap = Haptics::Pattern(HapticPreset::Failure)[1].at;
    // Fired on the first frame at or after its start time.
    EXPECT_GE(motors.pulses[1].time, gap - 1e-4f);
    EXPECT_LT(motors.pulses[1].time, gap + 1.0f / 60.0f);
    // The first pulse fired at time 0, so its length is also the moment it ends.
    EXPECT_GT(motors.pulses[1].time, motors.pulses[0].seconds) << "two knocks, not one long one";
}

TEST_F(RumbleTest, ANewPresetReplacesTheOneStillPlaying) {
    Haptics::Play(HapticPreset::Failure);
    Haptics::Play(HapticPreset::LightImpact);
    Run(1.0f);
    // One pulse from each preset; a surviving second knock would make three.
    ASSERT_EQ(motors.pulses.size(), 2u) << "the failure's second knock is dropped";
    EXPECT_FLOAT_EQ(motors.pulses[1].high, Haptics::Pattern(HapticPreset::LightImpact)[0].high);
}

TEST_F(RumbleTest, WithoutAGamepadNothingRumblesOrWaits) {
    motors.ready = false;
    Haptics::Play(HapticPreset::Failure);
    // The pattern is dropped whole, not held for a gamepad that turns up later.
    EXPECT_FALSE(haptics->pending());
    Run(1.0f);
    EXPECT_TRUE(motors.pulses.empty());

    // Unplugged between the two knocks: the rest is dropped, the next preset works again.
    motors.ready = true;
    Haptics::Play(HapticPreset::Failure);
    motors.ready = false;
    Run(1.0f);
    EXPECT_EQ(motors.pulses.size(), 1u);
    EXPECT_FALSE(haptics->pending());
    motors.ready = true;
    Haptics::Play(HapticPreset::SoftImpact);
    EXPECT_EQ(motors.pulses.size(), 2u);
}

TEST_F(RumbleTest, TheEngineAdvancesPatternsOnRealTimeEvenWhilePaused) {
    Engine engine;
    engine.AddSystem<HapticsSystem>();
    // Scaled time stands still at 0, so only unscaled frame time can bring the second knock. The
    // 30 steps below cover half a second.
    Time::timeScale(0.0f);  // a popup is open
    Haptics::Play(HapticPreset::Failure);
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(motors.pulses.size(), 2u);
}

TEST(SdlGamepadRumble, NoGamepadMeansNoVibrationAndNoFuss) {
    // Test machines have no gamepad attached.
    Log::SetConsole(false);
    {
        SdlGamepadRumble own;
        EXPECT_FALSE(own.Ready());
        own.Rumble(1.0f, 1.0f, 0.1f);  // harmless without a pad
    }
    // The cast reaches pending() and relies on Install having made a RumbleHaptics.
    auto& haptics = static_cast<RumbleHaptics&>(SdlGamepadRumble::Install());
    Haptics::Play(HapticPreset::Failure);
    EXPECT_FALSE(haptics.pending()) << "the second knock is not even scheduled";
    haptics.Update(0.5f);

    // A controller source with nothing to offer (the input system before a pad is plugged in).
    SdlGamepadRumble fromInput([] { return static_cast<SDL_GameController*>(nullptr); });
    EXPECT_FALSE(fromInput.Ready());
    fromInput.Rumble(1.0f, 1.0f, 0.1f);
}

}  // namespace
