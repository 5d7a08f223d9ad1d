#pragma once
// Plays presets as rumble on a pair of gamepad motors. The first pulse starts at once; later
// pulses of the pattern (the failure preset's second knock) are fired by Update, so nothing here
// needs a thread or a timer. A new preset replaces the one still playing. Without a ready gamepad
// a preset is dropped.
#include <cstddef>
#include <memory>
#include <span>

#include "platform/services/Haptics.h"

// A gamepad's two rumble motors.
class RumbleMotors {
public:
    virtual ~RumbleMotors() = default;
    // Whether a gamepad that can rumble is attached right now.
    virtual bool Ready() = 0;
    // Runs both motors for `seconds`, replacing whatever they were doing.
    virtual void Rumble(float low, float high, float seconds) = 0;
};

class RumbleHaptics final : public Haptics {
public:
    explicit RumbleHaptics(std::unique_ptr<RumbleMotors> motors);

    void Update(float dt) override;
    // Whether pulses of the last preset are still waiting to fire.
    bool pending() const { return next_ < pattern_.size(); }

protected:
    void PlayPreset(HapticPreset preset) override;

private:
    void FireDue();

    std::unique_ptr<RumbleMotors> motors_;
    std::span<const HapticPulse> pattern_;  // views a static table: no allocation per preset
    std::size_t next_ = 0;
    float clock_ = 0.0f;
};
