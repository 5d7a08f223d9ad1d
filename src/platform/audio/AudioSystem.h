#pragma once
// The mixer's frame hook: advances the current backend by the unscaled frame time, so music and
// effects keep running while a popup holds the game's time scale at 0.
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

class AudioSystem final : public EngineSystem {
public:
    void BeginFrame() override;

    // The sound device for a windowed run: the SDL backend, or the null backend (sound off, with
    // the reason in the log) when no device opens. Returns the backend now current.
    static AudioBackend& InstallDeviceBackend();
};
