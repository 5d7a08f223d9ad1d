/*
 * Plays voices through an SDL output device. Two threads share mixer_: SDL's audio thread runs
 * Callback() to fill the next block, while calls from the game change voices between Lock() and
 * Unlock(). Slow work such as building samples or logging stays outside that lock, because the
 * callback cannot run while it is held. Open() is the only way to create a backend, and device_
 * stays 0 until the device is open.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/core/Log.h"

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio driver (") + SDL_GetError() + "); sound is off");
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;  // ~23 ms: short enough for a hit sound to feel immediate
    want.callback = &SdlAudioBackend::Callback;
    // The callback keeps this raw pointer. The backend lives on the heap, so its address stays the
    // same when the unique_ptr is returned and moved.
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our mono float stream to whatever the hardware wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Warning(std::string("Audio: cannot open an output device (") + SDL_GetError() +
                     "); sound is off");
        // Balances the init above by hand, because the destructor skips it while device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->device_ = device;
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    backend->bufferFrames_ = have.samples;
    // SDL opens a device paused, so the callback starts only here, after the fields above are set.
    SDL_PauseAudioDevice(device, 0);
    Log::Info("Audio: device open (driver " + backend->driver_ + ", " + std::to_string(have.freq) + " Hz, " +
              std::to_string(have.samples) + " frames)");
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing the device here comes before the members are destroyed, so no callback can still be
    // using mixer_ when it goes.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int len) {
    // SDL holds the device lock while it runs us.
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // The length comes in bytes: a block of 1024 mono frames arrives as 4096 and is mixed as 1024
    // floats.
    backend->mixer_.Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

void SdlAudioBackend::Lock() const {
    SDL_LockAudioDevice(device_);
}
void SdlAudioBackend::Unlock() const {
    SDL_UnlockAudioDevice(device_);
}

VoiceId SdlAudioBackend::PlayVoice(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0) return kNoVoice;
    volume = SanitizeVolume(volume);
    // Without worker threads Request() builds the clip on this thread, so it has to come before
    // Lock(), or the audio thread would wait for the whole build.
    if (!clip->ready()) preparer_.Request(clip);
    const VoiceId id = NextVoiceId();
    AudioClipPtr released;  // dropped after the lock, never inside it
    Lock();
    const bool started = mixer_.Start(id, clip, volume, loop, released);
    Unlock();
    if (!started) {
        Log::Warning("Audio: every voice is taken by a loop; \"" + clip->name() + "\" is not played");
        return kNoVoice;
    }
    return id;
}

void SdlAudioBackend::PlayVoicesInStep(std::span<const AudioClipPtr> clips, std::span<const float> volumes,
                                       std::span<VoiceId> out) {
    // The shortest span decides: 5 clips with 4 volumes and 5 ids start at most 4 voices, and
    // out[4] is left unwritten.
    const std::size_t n =
        std::min({clips.size(), volumes.size(), out.size(), std::size_t(VoiceMixer::kMaxVoices)});
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i)
        if (clips[i] && !clips[i]->ready()) preparer_.Request(clips[i]);
    std::array<AudioClipPtr, VoiceMixer::kMaxVoices> released;
    const std::uint64_t group = NextVoiceId();  // ids never repeat: a fresh group key
    // One lock spans all the starts, so the callback cannot mix a block between two of them and
    // set the loops apart.
    Lock();
    for (std::size_t i = 0; i < n; ++i) {
        // A null or empty clip, or one that finds no voice, leaves kNoVoice here, so out keeps the
        // same indexes as clips.
        out[i] = kNoVoice;
        if (!clips[i] || clips[i]->frames() == 0) continue;
        const VoiceId id = NextVoiceId();
        if (mixer_.Start(id, clips[i], SanitizeVolume(volumes[i]), true, released[i], group)) out[i] = id;
    }
    Unlock();
}

void SdlAudioBackend::StopVoice(VoiceId id) {
    if (id == kNoVoice) return;
    Lock();
    mixer_.Stop(id);
    Unlock();
}

void SdlAudioBackend::SetVoiceVolume(VoiceId id, float volume) {
    if (id == kNoVoice) return;
    volume = SanitizeVolume(volume);
    Lock();
    mixer_.SetVolume(id, volume);
    Unlock();
}

bool SdlAudioBackend::IsVoicePlaying(VoiceId id) const {
    if (id == kNoVoice) return false;
    Lock();
    const bool playing = mixer_.IsPlaying(id);
    Unlock();
    return playing;
}

void SdlAudioBackend::StopAllVoices() {
    Lock();
    mixer_.StopAll();
    Unlock();
}

// Takes no device lock: the preparer guards its queue with its own mutex, and the mixer is not
// touched.
void SdlAudioBackend::Prepare(std::span<const AudioClipPtr> clips) {
    preparer_.Prepare(clips);
}

// The device sets the pace of playback, so the frame time is unused. The array is declared outside
// the locked stretch, so clip references handed over by Reclaim() are dropped after Unlock().
void SdlAudioBackend::Update(float) {
    std::array<AudioClipPtr, VoiceMixer::kMaxVoices> released;
    Lock();
    mixer_.Reclaim(released);
    Unlock();
}
