#pragma once
// The mixer behind every audio source. A voice is one playing instance of a clip; it is named by
// an id that is unique for the whole run (ids are never reused, even across backends), so a
// stale id held by an audio source simply reads as "not playing".
//
// Main thread only. The process has one current backend, a NullAudioBackend until the app
// installs a device backend; the app calls Update() once a frame with the unscaled frame time
// (sound keeps playing while the game's time scale is 0).
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "platform/audio/AudioClip.h"

using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip at `volume` (0..1). Returns kNoVoice, and plays nothing, for an absent or
    // empty clip or when every voice is taken by a loop.
    virtual VoiceId PlayVoice(const AudioClipPtr& clip, float volume, bool loop) = 0;
    // Starts looping voices that keep in step: layers of one piece of music, mixed from the same
    // sample on. A device waits until every one of them has its samples, then starts them all at
    // once. out[i] gets the voice of clips[i] at volumes[i] (kNoVoice when it cannot start); the
    // spans are the same length. The default starts them one after the other.
    virtual void PlayVoicesInStep(std::span<const AudioClipPtr> clips, std::span<const float> volumes,
                                  std::span<VoiceId> out);
    // Stopping a voice that already ended, or kNoVoice, does nothing.
    virtual void StopVoice(VoiceId id) = 0;
    // Muting is volume 0: the voice keeps its place and plays on silently.
    virtual void SetVoiceVolume(VoiceId id, float volume) = 0;
    virtual bool IsVoicePlaying(VoiceId id) const = 0;
    virtual void StopAllVoices() = 0;
    // Advances the backend's own clock and frees finished voices.
    virtual void Update(float dt) = 0;
    // Gets these clips ready to play soon, without holding up the caller. Only a backend that
    // mixes real samples builds anything; the default has no use for samples and does nothing.
    virtual void Prepare(std::span<const AudioClipPtr> clips) { (void)clips; }

    // The process-wide backend; a NullAudioBackend unless another was installed.
    static AudioBackend& Current();
    // Replaces the current backend (its voices stop with it). nullptr installs a fresh null
    // backend. Returns the backend now current.
    static AudioBackend& Install(std::unique_ptr<AudioBackend> backend);
    template <class T, class... Args>
    static T& Emplace(Args&&... args) {
        auto backend = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *backend;
        Install(std::move(backend));
        return ref;
    }

protected:
    static VoiceId NextVoiceId();
    // Volumes outside 0..1 (or NaN) are clamped, with a warning.
    static float SanitizeVolume(float volume);
};
