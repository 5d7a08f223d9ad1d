/*
 * Makes clips that repeat one sample value, sized in frames or in seconds.
 */
#pragma once
// Tiny hand-made clips whose samples the tests can predict.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

inline AudioClipPtr ConstantClip(const std::string& name, std::size_t frames, float value) {
    return std::make_shared<const AudioClip>(name, std::vector<float>(frames, value));
}

// The cast cuts off any part of a frame, so lengths round down.
inline AudioClipPtr SecondsClip(const std::string& name, float seconds) {
    return ConstantClip(name, static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.1f);
}
