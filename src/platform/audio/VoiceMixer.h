#pragma once
// Mixes a fixed set of voice slots into a mono float block. It never allocates and never touches
// a shared_ptr's count on the mixing side: a slot keeps its clip alive with `keep`, which only the
// controlling thread touches, while Mix() reads the raw samples. The device backend calls the
// control functions with the device locked and Mix() from the audio callback.
//
// A voice may start on a deferred clip whose samples are still being built: it counts as playing
// and stays silent, without moving, until the clip is ready, then plays from its first sample.
// Mix() only asks the clip whether it is ready; it never builds and never waits. Voices started
// with the same group (layers of one piece) wait for each other: none of them moves until every
// one has its samples, so they play sample for sample in step.
#include <array>
#include <cstdint>

#include "platform/audio/AudioBackend.h"

class VoiceMixer {
public:
    static constexpr int kMaxVoices = 48;
    // Volume changes and stops ramp at this rate per sample (full scale in ~6 ms) so they never click.
    static constexpr float kRampPerSample = 1.0f / 256.0f;

    // Takes the first free slot; when none is free it cuts the oldest one-shot. Returns false
    // when every slot holds a loop.
    bool Start(VoiceId id, const AudioClipPtr& clip, float volume, bool loop, AudioClipPtr& released,
               std::uint64_t group = 0);
    // Fades the voice out over a few milliseconds; the id stops reading as playing at once.
    void Stop(VoiceId id);
    void StopAll();
    void SetVolume(VoiceId id, float volume);
    bool IsPlaying(VoiceId id) const;
    int ActiveCount() const;
    // Hands back the clips of voices that finished, so the caller can drop them outside its
    // lock. Returns how many were put into `out`.
    int Reclaim(std::array<AudioClipPtr, kMaxVoices>& out);

    // Overwrites out[0..frames) with the soft-clipped sum of all sounding voices.
    void Mix(float* out, int frames);

    // Unchanged below the knee, then a smooth tanh shoulder that never exceeds 1.
    static float SoftClip(float x);

private:
    enum class State : std::uint8_t { Free, Playing, Stopping, Done };
    struct Slot {
        State state = State::Free;
        bool loop = false;
        VoiceId id = kNoVoice;
        std::uint64_t order = 0;          // start order, for voice stealing
        const AudioClip* clip = nullptr;  // kept alive by `keep`
        const float* data = nullptr;      // null until the clip is ready
        std::uint32_t frames = 0;
        std::uint32_t pos = 0;
        float gain = 0.0f;    // current, owned by Mix()
        float target = 0.0f;  // requested
        std::uint64_t group = 0;  // 0: on its own
        AudioClipPtr keep;
    };
    // Whether every sounding voice of the group has its samples.
    bool GroupReady(std::uint64_t group) const;
    Slot* Find(VoiceId id);
    const Slot* Find(VoiceId id) const;

    std::array<Slot, kMaxVoices> slots_{};
    std::uint64_t started_ = 0;
};
