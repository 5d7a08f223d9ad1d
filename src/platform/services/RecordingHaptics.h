#pragma once
// Remembers every preset played, in order: the backend tests assert on.
#include <vector>

#include "platform/services/Haptics.h"

class RecordingHaptics final : public Haptics {
public:
    const std::vector<HapticPreset>& played() const { return played_; }
    int Count(HapticPreset preset) const;
    void Clear() { played_.clear(); }

protected:
    void PlayPreset(HapticPreset preset) override { played_.push_back(preset); }

private:
    std::vector<HapticPreset> played_;
};
