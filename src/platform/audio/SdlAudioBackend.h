#pragma once
// The real device: SDL2's audio thread pulls mono float blocks from a VoiceMixer. The main thread
// locks the device only for the few lines that touch the voice slots.
//
// Deferred clips are built by the backend's ClipPreparer: Prepare() queues them at start-up, and
// a play of a clip that is not ready yet moves it to the head of the queue and starts its voice at
// once; the voice stays silent until the samples exist. No frame ever waits for a sound.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipPreparer.h"
#include "platform/audio/VoiceMixer.h"

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default output device (SDL_AUDIODRIVER picks the driver; "dummy" works without
    // hardware). Returns nullptr and logs why when there is no usable device; the caller keeps
    // the null backend.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId PlayVoice(const AudioClipPtr& clip, float volume, bool loop) override;
    void PlayVoicesInStep(std::span<const AudioClipPtr> clips, std::span<const float> volumes,
                          std::span<VoiceId> out) override;
    void StopVoice(VoiceId id) override;
    void SetVoiceVolume(VoiceId id, float volume) override;
    bool IsVoicePlaying(VoiceId id) const override;
    void StopAllVoices() override;
    void Update(float dt) override;
    void Prepare(std::span<const AudioClipPtr> clips) override;

    // Blocks until every clip handed to Prepare() or played so far is built (tests).
    void WaitForClips() { preparer_.WaitIdle(); }

    const std::string& driver() const { return driver_; }
    int bufferFrames() const { return bufferFrames_; }

private:
    SdlAudioBackend() = default;
    static void Callback(void* self, unsigned char* stream, int len);
    void Lock() const;
    void Unlock() const;

    unsigned device_ = 0;
    std::string driver_;
    int bufferFrames_ = 0;
    VoiceMixer mixer_;
    ClipPreparer preparer_;
};
