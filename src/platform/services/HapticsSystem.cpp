/*
 * Passes each frame's unscaled time step to the current haptics backend.
 */
#include "platform/services/HapticsSystem.h"

#include "platform/core/Time.h"
#include "platform/services/Haptics.h"

void HapticsSystem::BeginFrame() {
    Haptics::Current().Update(Time::unscaledDeltaTime());
}
