#pragma once
// A named, immutable piece of mono sound: 32-bit float PCM at 44100 Hz, nominally in [-1, 1].
// Clips are shared (std::shared_ptr<const AudioClip>) between the sound bank, audio sources and
// the mixer; nothing ever changes a clip once it is built, so the audio thread may read it freely.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    std::span<const float> samples() const { return samples_; }
    std::size_t frames() const { return samples_.size(); }
    // Length in seconds.
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

private:
    std::string name_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
