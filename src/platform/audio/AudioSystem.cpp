#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Time.h"

void AudioSystem::BeginFrame() {
    // At the start of the frame the backend's clock agrees with Time::unscaledTime() for
    // everything that plays during it.
    AudioBackend::Current().Update(Time::unscaledDeltaTime());
}

AudioBackend& AudioSystem::InstallDeviceBackend() {
    // Open() logs why it failed; the game then plays on without sound.
    if (auto device = SdlAudioBackend::Open()) return AudioBackend::Install(std::move(device));
    return AudioBackend::Install(std::make_unique<NullAudioBackend>());
}
