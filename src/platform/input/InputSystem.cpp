/*
 * Translates SDL events into calls on Input, which queues them until BeginFrame applies them.
 * HandleEvent is the hub: it drops duplicates and input from other pads, converts codes and
 * positions to the game's own, and injects the result. fingers_ ties each SDL finger to a small id
 * while it is down, and controller_, controllerId_ and stick_ describe the one open gamepad. Input
 * is reached through static functions, so creating or destroying an InputSystem clears state that
 * the whole program reads.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace {

// Letters, digits 1 to 9 and F1 to F12 are mapped by offset, so Key must keep each of these runs
// unbroken and in SDL's order. SDL_SCANCODE_C is 2 past SDL_SCANCODE_A, giving Key::A + 2, which
// is Key::C. Anything unmapped becomes Key::None, which HandleEvent drops.
Key KeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9 then 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // the phone's back button arrives as AC_BACK
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        default:
            return Key::None;
    }
}

// SDL numbers the buttons left, middle, right, while Input wants left, right, middle, so
// subtracting one would swap the last two. Extra buttons give -1 and are ignored.
int MouseButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Returns an int so that -1 can stand for buttons GamepadButton has no value for, such as the
// shoulders.
int PadButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return static_cast<int>(GamepadButton::A);
        case SDL_CONTROLLER_BUTTON_B:
            return static_cast<int>(GamepadButton::B);
        case SDL_CONTROLLER_BUTTON_X:
            return static_cast<int>(GamepadButton::X);
        case SDL_CONTROLLER_BUTTON_Y:
            return static_cast<int>(GamepadButton::Y);
        case SDL_CONTROLLER_BUTTON_BACK:
            return static_cast<int>(GamepadButton::Back);
        case SDL_CONTROLLER_BUTTON_START:
            return static_cast<int>(GamepadButton::Start);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return static_cast<int>(GamepadButton::DPadUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return static_cast<int>(GamepadButton::DPadDown);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return static_cast<int>(GamepadButton::DPadLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return static_cast<int>(GamepadButton::DPadRight);
        default:
            return -1;
    }
}

// The raw range is -32768..32767. Dividing by 32767 makes full deflection exactly 1, and the clamp
// catches -32768, which would come out just below -1. No dead zone is applied here.
float StickAxis(int16_t v) {
    return std::max(-1.0f, static_cast<float>(v) / 32767.0f);
}

}  // namespace

InputSystem::InputSystem() {
    Input::Reset();
}

// The pad must be closed before its subsystem shuts down. Reset comes last because CloseGamepad
// still injects a centred stick, which would otherwise stay queued.
InputSystem::~InputSystem() {
    CloseGamepad();
    if (initedGamepad_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Input::Reset();
}

void InputSystem::BeginFrame() {
    Input::Update();
}

void InputSystem::SetScreenSize(glm::ivec2 pixels) {
    // A zero size would collapse every position onto one point or line, so the last usable size
    // stays.
    if (pixels.x <= 0 || pixels.y <= 0) {
        Log::Warning("InputSystem: screen size " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) +
                     " is not usable; keeping " + std::to_string(screen_.x) + "x" +
                     std::to_string(screen_.y));
        return;
    }
    screen_ = pixels;
}

// Asked anew for each position, so a resized window counts from the next event on. screen_ also
// serves when the window reports an empty size.
glm::vec2 InputSystem::Drawable() const {
    if (window_) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w > 0 && h > 0) return {w, h};
    }
    return glm::vec2(screen_);
}

// With an 800x600 window drawn at 1600x1200, a cursor at (10, 20) becomes (10.5, 20.5) * 2 = (21,
// 41), and flipping y gives (21, 1159).
glm::vec2 InputSystem::MouseToPixels(int x, int y) const {
    const glm::vec2 d = Drawable();
    glm::vec2 scale(1.0f);
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0) scale = d / glm::vec2(w, h);  // high-DPI: window points to pixels
    }
    const glm::vec2 p = glm::vec2(x + 0.5f, y + 0.5f) * scale;  // the middle of the pixel under the cursor
    return {p.x, d.y - p.y};
}

// SDL reports fingers as fractions of the window with y downward. On 1920x1080, (0.25, 0.25)
// becomes (480, 810); values outside 0..1 land on the edge.
glm::vec2 InputSystem::FingerToPixels(float nx, float ny) const {
    const glm::vec2 d = Drawable();
    return {std::clamp(nx, 0.0f, 1.0f) * d.x, (1.0f - std::clamp(ny, 0.0f, 1.0f)) * d.y};
}

// A finger already mapped keeps its id, even on a second press. Only a press passes allocate; a
// motion or lift without a mapping gets -1.
int InputSystem::FingerId(SDL_TouchID t, SDL_FingerID f, bool allocate) {
    for (const FingerSlot& s : fingers_)
        if (s.id >= 0 && s.touch == t && s.finger == f) return s.id;
    if (!allocate) return -1;
    // Lowest id not held by a mapped finger nor by a touch still visible this frame.
    for (int id = 1; id <= static_cast<int>(fingers_.size()); ++id) {
        bool used =
            std::any_of(fingers_.begin(), fingers_.end(), [id](const FingerSlot& s) { return s.id == id; });
        // A lift frees the slot at once, but Input may still list that touch. If touch 1 is still
        // listed when a new finger lands, the newcomer gets 2 rather than continuing the old
        // touch.
        for (int i = 0; !used && i < Input::touchCount(); ++i) used = Input::GetTouch(i).fingerId == id;
        if (used) continue;
        // There are as many ids as slots, so an id no slot holds means a free slot exists. The
        // slot's index need not match the id.
        for (FingerSlot& s : fingers_)
            if (s.id < 0) {
                s = {t, f, id};
                return id;
            }
    }
    Log::Warning("InputSystem: too many fingers down; one ignored");
    return -1;
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // a finger already counted as a touch
            const int b = MouseButtonIndex(e.button.button);
            if (b >= 0)
                Input::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                         MouseToPixels(e.button.x, e.button.y));
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::InjectMouseMove(MouseToPixels(e.motion.x, e.motion.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse already drives finger 0
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, down);
            if (id < 0) {
                // A failed press was already reported by FingerId.
                if (!down) Log::Warning("InputSystem: event for an unknown finger ignored");
                return;
            }
            const glm::vec2 p = FingerToPixels(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERUP) {
                Input::InjectTouch(id, p, TouchPhase::Ended);
                // Ends the mapping with the lift, so the same SDL finger gets a fresh id on its
                // next press.
                for (FingerSlot& s : fingers_)
                    if (s.id == id) s.id = -1;
            } else {
                Input::InjectTouch(id, p, down ? TouchPhase::Began : TouchPhase::Moved);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL resends key-down while a key is held; only real changes are passed on.
            if (e.key.repeat) return;
            const Key k = KeyFromScancode(e.key.keysym.scancode);
            if (k != Key::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (!controller_ || e.caxis.which != controllerId_) return;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stick_.x = StickAxis(e.caxis.value);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stick_.y = -StickAxis(e.caxis.value);  // SDL's y grows downward
            } else {
                return;
            }
            // SDL reports one axis per event, so stick_ keeps the other one and both are sent
            // together.
            Input::InjectStick(stick_);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!controller_ || e.cbutton.which != controllerId_) return;
            const int b = PadButton(e.cbutton.button);
            if (b >= 0)
                Input::InjectButton(static_cast<GamepadButton>(b), e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, as OpenController expects; in the removal event
            // below it is an instance id.
            if (!controller_ && initedGamepad_) OpenController(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ && e.cdevice.which == controllerId_) {
                Log::Info("InputSystem: gamepad disconnected");
                CloseGamepad();
                // Pads plugged in while this one was open were passed over, so look for one now.
                for (int i = 0; i < SDL_NumJoysticks(); ++i)
                    if (SDL_IsGameController(i)) {
                        OpenController(i);
                        break;
                    }
            }
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Nothing may stay held while another window has the keyboard and the mouse.
                Input::ReleaseAll();
                // A finger still on the screen is unknown from here on; its events are ignored
                // until it is pressed again.
                for (FingerSlot& s : fingers_) s.id = -1;
                // Otherwise the next event for one axis would resend the other axis's old value.
                stick_ = {0, 0};
            }
            return;
        default:
            return;
    }
}

bool InputSystem::OpenGamepad() {
    if (controller_) return true;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(std::string("InputSystem: no gamepad support: ") + SDL_GetError());
            return false;
        }
        // Set only when this object started the subsystem, so the destructor does not shut down
        // one started elsewhere.
        initedGamepad_ = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) {
            OpenController(i);
            // If a pad fails to open, the next one is tried.
            if (controller_) return true;
        }
    return false;
}

// Callers make sure no pad is open, since the handle is overwritten without being closed. On
// failure the fields keep their values.
void InputSystem::OpenController(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("InputSystem: cannot open gamepad: ") + SDL_GetError());
        return;
    }
    controller_ = c;
    // Device indices shift as pads come and go; the instance id stays with this connection, so
    // events are matched against it.
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("InputSystem: gamepad ") + (name ? name : "(unnamed)"));
}

void InputSystem::CloseGamepad() {
    if (!controller_) return;
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerId_ = -1;
    stick_ = {0, 0};
    // A removed pad sends no more axis events, so without this the last deflection would persist.
    Input::InjectStick(stick_);
}
