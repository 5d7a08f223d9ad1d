#pragma once
// Advances the current haptics backend once a frame, on unscaled time.
#include "platform/core/Engine.h"

class HapticsSystem final : public EngineSystem {
public:
    void BeginFrame() override;
};
