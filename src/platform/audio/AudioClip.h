#pragma once
// A named piece of mono sound: 32-bit float PCM at 44100 Hz, nominally in [-1, 1].
//
// A clip either comes with its samples or is deferred: it knows its name and length up front and
// builds its samples from a function the first time someone needs them. Only a real sound device
// needs them, so a run without one never pays for building sounds; a device backend builds them
// on worker threads ahead of use (see ClipPreparer).
//
// Clips are shared (std::shared_ptr<const AudioClip>) between the sound bank, audio sources and
// the mixer. Once built, the samples never change, so any thread may read them; readySamples()
// lets the audio thread ask without ever building or waiting.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    using Builder = std::vector<float> (*)();

    // A clip whose samples are given.
    AudioClip(std::string name, std::vector<float> samples);
    // A deferred clip of `frames` frames. Whatever the builder returns is fitted to that length
    // (a warning names a builder that disagrees), so the length never changes once known.
    AudioClip(std::string name, std::size_t frames, Builder builder);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Known without building the samples.
    std::size_t frames() const { return frames_; }
    // Length in seconds.
    float length() const { return static_cast<float>(frames_) / kSampleRate; }

    // Whether the samples exist yet (always, for a clip made with its samples).
    bool ready() const { return state_.load(std::memory_order_acquire) == State::Ready; }
    // Neither built nor being built: nobody has asked for the samples yet.
    bool untouched() const { return state_.load(std::memory_order_acquire) == State::Deferred; }
    // Builds the samples on the calling thread if nobody has started to; waits if another thread
    // is building them. Thread-safe.
    void Prepare() const;
    // The samples, built first if need be (see Prepare).
    std::span<const float> samples() const;
    // The first sample, or nullptr while the clip is not ready. Never builds and never waits.
    const float* readySamples() const { return ready() ? samples_.data() : nullptr; }

private:
    enum class State : std::uint8_t { Deferred, Building, Ready };
    void Build() const;

    std::string name_;
    std::size_t frames_;
    Builder builder_ = nullptr;
    // Written once, by whoever wins the Deferred -> Building step, before the state turns Ready.
    mutable std::vector<float> samples_;
    mutable std::atomic<State> state_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
