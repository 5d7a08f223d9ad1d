#include "platform/services/RumbleHaptics.h"

RumbleHaptics::RumbleHaptics(std::unique_ptr<RumbleMotors> motors) : motors_(std::move(motors)) {}

void RumbleHaptics::PlayPreset(HapticPreset preset) {
    pattern_ = {};
    next_ = 0;
    clock_ = 0.0f;
    if (!motors_) return;
    pattern_ = Pattern(preset);
    FireDue();  // without a ready gamepad this drops the whole pattern
}

void RumbleHaptics::Update(float dt) {
    if (!pending()) return;
    if (dt > 0.0f) clock_ += dt;
    FireDue();
}

void RumbleHaptics::FireDue() {
    // A little slack so a pulse due exactly on a frame boundary is not pushed to the next frame by
    // rounding in the summed frame times.
    constexpr float kSlack = 1e-4f;
    while (pending() && pattern_[next_].at <= clock_ + kSlack) {
        if (!motors_->Ready()) {
            // Unplugged half-way: the rest of the pattern has nowhere to go.
            pattern_ = {};
            next_ = 0;
            return;
        }
        const HapticPulse& p = pattern_[next_++];
        motors_->Rumble(p.low, p.high, p.duration);
    }
}
