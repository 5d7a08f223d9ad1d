/*
 * Counts how often one preset appears in the list of played ones.
 */
#include "platform/services/RecordingHaptics.h"

#include <algorithm>

int RecordingHaptics::Count(HapticPreset preset) const {
    return static_cast<int>(std::count(played_.begin(), played_.end(), preset));
}
