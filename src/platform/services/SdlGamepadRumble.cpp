/*
 * Drives the motors of one SDL controller for RumbleHaptics. Ready and Rumble each ask Controller
 * which pad to use, so a change of pad between pulses is picked up without any notification.
 * Without a source, the choice falls from the input system's pad to one opened here, and only that
 * last one is closed by this class. announced_ and rumbleFailed_ keep the log from repeating
 * itself on every pulse.
 */
#include "platform/services/SdlGamepadRumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

namespace {
Uint16 Strength(float s) {
    if (!(s > 0.0f)) return 0;
    return static_cast<Uint16>(std::lround(std::min(s, 1.0f) * 0xFFFF));
}

// The pad the input system has open, so both talk to the same one.
SDL_GameController* InputPad() {
    if (!Engine::Exists()) return nullptr;
    const InputSystem* input = Engine::Get().GetSystem<InputSystem>();
    return input ? input->controller() : nullptr;
}

std::string PadName(SDL_GameController* pad) {
    const char* name = SDL_GameControllerName(pad);
    return name ? name : "game controller";
}
}  // namespace

SdlGamepadRumble::SdlGamepadRumble(ControllerSource source) : source_(std::move(source)) {
    if (source_) return;  // the owner of the controller has SDL running
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Haptics: no game controller support (") + SDL_GetError() +
                     "); vibration is off");
        return;
    }
    sdlReady_ = true;
}

// The pad is closed while the subsystem is still up, and the subsystem is quit only if this object
// started it.
SdlGamepadRumble::~SdlGamepadRumble() {
    CloseOwned();
    if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepadRumble::CloseOwned() {
    if (!owned_) return;
    SDL_GameControllerClose(owned_);
    // A pad opened later may get the same address; forgetting this one lets the new pad be
    // announced.
    if (announced_ == owned_) announced_ = nullptr;
    owned_ = nullptr;
}

SDL_GameController* SdlGamepadRumble::Controller() {
    if (source_) return source_();
    if (SDL_GameController* pad = InputPad()) return pad;
    if (!sdlReady_) return nullptr;
    // An attached pad stays chosen. A detached one is closed before the search, which leaves
    // owned_ null if nothing opens.
    if (owned_ && SDL_GameControllerGetAttached(owned_)) return owned_;
    CloseOwned();
    // SDL's device list is refreshed by the event pump the game already runs each frame.
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        if ((owned_ = SDL_GameControllerOpen(i))) break;
    }
    return owned_;
}

bool SdlGamepadRumble::Ready() {
    SDL_GameController* pad = Controller();
    if (!pad || !SDL_GameControllerGetAttached(pad)) return false;
    // A different pad also gets a fresh chance to log a refusal.
    if (pad != announced_) {
        announced_ = pad;
        rumbleFailed_ = false;
        Log::Info("Haptics: " + PadName(pad) +
                  (SDL_GameControllerHasRumble(pad) ? " rumbles for vibration" : " has no rumble motors"));
    }
    return SDL_GameControllerHasRumble(pad) == SDL_TRUE;
}

void SdlGamepadRumble::Rumble(float low, float high, float seconds) {
    SDL_GameController* pad = Controller();
    if (!pad) return;
    // SDL takes whole milliseconds: 0.25 seconds gives 250, and zero or less gives 0.
    const Uint32 ms = seconds > 0.0f ? static_cast<Uint32>(std::lround(seconds * 1000.0f)) : 0;
    if (SDL_GameControllerRumble(pad, Strength(low), Strength(high), ms) != 0 && !rumbleFailed_) {
        rumbleFailed_ = true;  // once per pad: a pad that refuses will refuse every pulse
        Log::Warning("Haptics: " + PadName(pad) + " refused to rumble (" + SDL_GetError() + ")");
    }
}

Haptics& SdlGamepadRumble::Install(ControllerSource source) {
    return Haptics::Emplace<RumbleHaptics>(std::make_unique<SdlGamepadRumble>(std::move(source)));
}
