#pragma once
// Rumble motors of an SDL game controller. Given a controller source, it rumbles whatever that
// returns. Without one it rumbles the pad the engine's InputSystem has open, or else opens the
// first game controller itself (and looks again after that one is unplugged).
#include <functional>

#include "platform/services/Haptics.h"
#include "platform/services/RumbleHaptics.h"

typedef struct _SDL_GameController SDL_GameController;

class SdlGamepadRumble final : public RumbleMotors {
public:
    using ControllerSource = std::function<SDL_GameController*()>;

    explicit SdlGamepadRumble(ControllerSource source = {});
    ~SdlGamepadRumble() override;
    SdlGamepadRumble(const SdlGamepadRumble&) = delete;
    SdlGamepadRumble& operator=(const SdlGamepadRumble&) = delete;

    bool Ready() override;
    void Rumble(float low, float high, float seconds) override;

    // Installs gamepad rumble as the haptics backend (the desktop game's choice). Returns it.
    static Haptics& Install(ControllerSource source = {});

private:
    SDL_GameController* Controller();
    void CloseOwned();

    ControllerSource source_;
    bool sdlReady_ = false;
    SDL_GameController* owned_ = nullptr;
    SDL_GameController* announced_ = nullptr;  // the pad last named in the log
    bool rumbleFailed_ = false;
};
