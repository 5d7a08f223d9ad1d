#pragma once
// Turns SDL events into Input's state. The app's event loop hands every SDL_Event to HandleEvent;
// BeginFrame applies what arrived at the start of each frame.
//
// Touch screens: SDL fingers become touches with small ids from 1 up (0 is the mouse), positions
// in drawable pixels with y upward. Mouse events that SDL synthesises from touches (and touches it
// synthesises from the mouse) are skipped, so a tap is never counted twice.
#include <SDL.h>

#include <array>
#include <glm/vec2.hpp>

#include "platform/core/Engine.h"

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    void BeginFrame() override;
    void HandleEvent(const SDL_Event& e);

    // Without a window (headless), the size that finger and mouse positions map onto.
    void SetScreenSize(glm::ivec2 pixels);
    // With a window, sizes are read from it (window points for the mouse, drawable pixels out).
    void SetWindow(SDL_Window* window) { window_ = window; }

    // Starts SDL's game-controller support if needed and opens the first pad found. False when
    // none is connected; a pad plugged in later is opened when its event arrives.
    bool OpenGamepad();
    // The open pad, or null: the haptics service rumbles the same one.
    SDL_GameController* controller() const { return controller_; }

private:
    struct FingerSlot {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        int id = -1;  // -1: free
    };
    glm::vec2 Drawable() const;
    glm::vec2 MouseToPixels(int x, int y) const;
    glm::vec2 FingerToPixels(float nx, float ny) const;
    int FingerId(SDL_TouchID t, SDL_FingerID f, bool allocate);
    void CloseGamepad();
    void OpenController(int deviceIndex);

    SDL_Window* window_ = nullptr;
    glm::ivec2 screen_{1920, 1080};
    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID controllerId_ = -1;
    bool initedGamepad_ = false;
    std::array<FingerSlot, 10> fingers_{};
    glm::vec2 stick_{0, 0};
};
