/*
 * Turns a preset value into a pulse pattern, a name or a call on the installed backend. Play,
 * Pattern and Name check the value before using it, so the tables are not read out of range. The
 * one backend lives in a slot shared by Current and Install, and an empty slot is filled with a
 * backend that does nothing, so callers need no null check.
 */
#include "platform/services/Haptics.h"

#include <array>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace {
// Strengths are tuned for a gamepad in the hand: impacts are single knocks that get heavier, soft
// is a low rumble without the buzz, and the notification presets are two or three taps.
constexpr std::array kSelection = {HapticPulse{0.00f, 0.00f, 0.30f, 0.020f}};
// The first tap ends at 0.04 s; the second runs from 0.10 s to 0.16 s and is stronger on both
// motors.
constexpr std::array kSuccess = {HapticPulse{0.00f, 0.15f, 0.45f, 0.040f},
                                 HapticPulse{0.10f, 0.45f, 0.90f, 0.060f}};
constexpr std::array kWarning = {HapticPulse{0.00f, 0.55f, 0.60f, 0.060f},
                                 HapticPulse{0.15f, 0.30f, 0.35f, 0.050f}};
// A short double knock, both of equal weight: a special hit that went wrong.
constexpr std::array kFailure = {HapticPulse{0.00f, 0.80f, 0.50f, 0.060f},
                                 HapticPulse{0.12f, 0.80f, 0.50f, 0.060f}};
constexpr std::array kLightImpact = {HapticPulse{0.00f, 0.15f, 0.40f, 0.030f}};
constexpr std::array kMediumImpact = {HapticPulse{0.00f, 0.45f, 0.60f, 0.045f}};
constexpr std::array kHeavyImpact = {HapticPulse{0.00f, 0.90f, 0.80f, 0.070f}};
constexpr std::array kSoftImpact = {HapticPulse{0.00f, 0.40f, 0.05f, 0.060f}};

// Both tables are indexed by the enum's value, so their order must follow HapticPreset: Failure is
// 3 and finds kFailure.
constexpr std::array<std::span<const HapticPulse>, kHapticPresetCount> kPatterns = {
    kSelection, kSuccess, kWarning, kFailure, kLightImpact, kMediumImpact, kHeavyImpact, kSoftImpact,
};
constexpr std::array<std::string_view, kHapticPresetCount> kNames = {
    "Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact", "HeavyImpact", "SoftImpact",
};

// The enum's underlying type is unsigned, so an upper bound is enough: 7 passes, 8 does not.
bool Valid(HapticPreset preset) {
    return static_cast<int>(preset) < kHapticPresetCount;
}

class NoHaptics final : public Haptics {
protected:
    void PlayPreset(HapticPreset) override {}
};

struct Installed {
    std::unique_ptr<Haptics> service;
};
std::unique_ptr<Haptics>& Slot() { return ProcessState::Part<Installed>().service; }
}  // namespace

void Haptics::Play(HapticPreset preset) {
    if (!Valid(preset)) {
        Log::Warning("Haptics: unknown preset " + std::to_string(static_cast<int>(preset)) +
                     "; nothing played");
        return;
    }
    Current().PlayPreset(preset);
}

std::span<const HapticPulse> Haptics::Pattern(HapticPreset preset) {
    return Valid(preset) ? kPatterns[static_cast<int>(preset)] : std::span<const HapticPulse>{};
}

std::string_view Haptics::Name(HapticPreset preset) {
    return Valid(preset) ? kNames[static_cast<int>(preset)] : std::string_view("?");
}

Haptics& Haptics::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<NoHaptics>();
    return *slot;
}

Haptics& Haptics::Install(std::unique_ptr<Haptics> backend) {
    auto& slot = Slot();
    // The old backend is destroyed before the new one takes the slot, though the new one is
    // already constructed by then. References from an earlier Current dangle after this.
    slot.reset();
    slot = backend ? std::move(backend) : std::make_unique<NoHaptics>();
    return *slot;
}
