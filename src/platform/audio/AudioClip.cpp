#include "platform/audio/AudioClip.h"

#include <exception>
#include <utility>

#include "platform/core/Log.h"

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), frames_(samples.size()), samples_(std::move(samples)), state_(State::Ready) {}

AudioClip::AudioClip(std::string name, std::size_t frames, Builder builder)
    : name_(std::move(name)),
      frames_(frames),
      builder_(builder),
      state_(builder ? State::Deferred : State::Ready) {
    // Without a builder there is nothing to wait for: the clip is silence of its length.
    if (!builder_) samples_.assign(frames_, 0.0f);
}

void AudioClip::Prepare() const {
    State seen = state_.load(std::memory_order_acquire);
    if (seen == State::Ready) return;
    if (seen == State::Deferred &&
        state_.compare_exchange_strong(seen, State::Building, std::memory_order_acq_rel)) {
        Build();
        state_.store(State::Ready, std::memory_order_release);
        state_.notify_all();
        return;
    }
    // Someone else is building it: wait for that one build instead of making a second.
    while ((seen = state_.load(std::memory_order_acquire)) != State::Ready)
        state_.wait(seen, std::memory_order_acquire);
}

void AudioClip::Build() const {
    try {
        samples_ = builder_();
    } catch (const std::exception& e) {
        // A waiting thread must still get a clip; silence of the promised length is the fallback.
        Log::Error("AudioClip '" + name_ + "': building the samples failed (" + e.what() +
                   "); silent instead");
        samples_.assign(frames_, 0.0f);
        return;
    }
    if (samples_.size() != frames_) {
        Log::Warning("AudioClip '" + name_ + "': built " + std::to_string(samples_.size()) +
                     " frames for a clip of " + std::to_string(frames_) + "; fitted");
        samples_.resize(frames_, 0.0f);
    }
}

std::span<const float> AudioClip::samples() const {
    Prepare();
    return samples_;
}
