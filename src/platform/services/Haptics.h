#pragma once
// Vibration presets, played through the current haptics backend. A desktop build rumbles a
// connected gamepad (SdlGamepadRumble); with no gamepad, or before a backend is installed, a
// preset does nothing at all.
//
// A preset is a short pattern of pulses, each with a start time and a strength for the two rumble
// motors of a gamepad (low frequency: the heavy one; high frequency: the light buzz). Backends that
// play patterns over time are advanced once a frame by HapticsSystem. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

enum class HapticPreset : std::uint8_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    SoftImpact,
};
inline constexpr int kHapticPresetCount = 8;

struct HapticPulse {
    float at;        // seconds after the preset starts
    float low;       // low-frequency motor, 0..1
    float high;      // high-frequency motor, 0..1
    float duration;  // seconds
};

class Haptics {
public:
    virtual ~Haptics() = default;

    // Plays the preset on the current backend. A value outside the enum logs and plays nothing.
    static void Play(HapticPreset preset);
    // The preset's pulses in start order; empty for a value outside the enum.
    static std::span<const HapticPulse> Pattern(HapticPreset preset);
    static std::string_view Name(HapticPreset preset);

    // Advances patterns still playing (unscaled time: a popup that pauses the game does not
    // stretch a vibration).
    virtual void Update(float /*dt*/) {}

    // The process-wide backend; one that does nothing until another is installed.
    static Haptics& Current();
    // Replaces the current backend; nullptr goes back to doing nothing. Returns the one now current.
    static Haptics& Install(std::unique_ptr<Haptics> backend);
    template <class T, class... Args>
    static T& Emplace(Args&&... args) {
        auto backend = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *backend;
        Install(std::move(backend));
        return ref;
    }

protected:
    // Called with a valid preset only.
    virtual void PlayPreset(HapticPreset preset) = 0;
};
