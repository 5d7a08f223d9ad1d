/*
 * Turns injected touch, key, mouse, stick and gamepad events into state that holds still for a
 * whole frame. The Inject calls check their arguments and append to a queue; Update, working once
 * per frame count, applies that queue in order, and the getters read the result. An event that
 * would hide an earlier one, such as a release in the same frame as its press, waits for the next
 * Update together with the rest of its channel. The left mouse button also acts as finger 0. All
 * of it lives in one State kept by ProcessState.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"

namespace {

constexpr int kKeyCount = static_cast<int>(Key::Count);
constexpr int kButtonCount = static_cast<int>(GamepadButton::Count);

struct Event {
    enum class Type : uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        Stick,
        ButtonDown,
        ButtonUp
    };
    Type type;
    int id;  // finger, key or button
    // Screen position for touch and mouse events, deflection for Stick; key and button events
    // leave it at zero.
    Vector2 pos;
};

// Applied means the event is finished with, even if it was ignored. Defer makes Update keep it and
// block its channel.
enum class Outcome { Applied, Defer };

struct AxisState {
    float smoothed = 0;
};

struct State {
    std::vector<Touch> touches;
    std::vector<Event> queue;
    std::vector<Event> kept;  // events held back to the next frame
    // Held lasts from press to release; the down and up flags last until the next Update that sees
    // a new frame.
    std::array<bool, kKeyCount> keyHeld{}, keyDown{}, keyUp{};
    std::array<bool, Input::kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    std::array<bool, kButtonCount> padHeld{}, padDown{}, padUp{};
    Vector2 mousePos{0, 0};
    Vector2 stick{0, 0};
    AxisState horizontal, vertical;
    // Follows the queue rather than mouseHeld, because several mouse events can be injected before
    // Update applies the first of them.
    bool queuedMouseLeft = false;  // left button as of the last queued event
    uint64_t frame = 0;
    std::vector<std::string> warnedAxes;

    State() {
        // ApplyTouch refuses fingers beyond this number, so the list does not reallocate during
        // play.
        touches.reserve(Input::kMaxTouches);
        queue.reserve(64);
        kept.reserve(64);
    }
};

State& S() { return ProcessState::Part<State>(); }

// Channels keep each finger's, key's and button's events in order when one of them must wait.
int ChannelOf(const Event& e) {
    switch (e.type) {
        case Event::Type::TouchDown:
        case Event::Type::TouchMove:
        case Event::Type::TouchUp:
        case Event::Type::TouchCancel:
            return e.id;
        case Event::Type::KeyDown:
        case Event::Type::KeyUp:
            // The offsets keep the kinds apart: InjectTouch limits fingers to 0 to 999, so finger
            // 5 is channel 5 and key 5 is channel 1005. The next offset relies on there being no
            // more than 1000 keys.
            return 1000 + e.id;
        case Event::Type::MouseDown:
        case Event::Type::MouseUp:
            return 2000 + e.id;
        case Event::Type::ButtonDown:
        case Event::Type::ButtonUp:
            return 3000 + e.id;
        case Event::Type::MouseMove:
        case Event::Type::Stick:
            return -1;  // never held back
    }
    return -1;
}

Touch* FindTouch(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

bool Ending(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Steps one finger through Began, Moved and Ended or Canceled, with at most one of the press and
// the lift shown per frame. Events for a finger that is not down break out of the switch to the
// shared warning at the end and are dropped.
Outcome ApplyTouch(const Event& e) {
    State& s = S();
    Touch* t = FindTouch(e.id);
    const char* what = "";
    switch (e.type) {
        case Event::Type::TouchDown:
            if (!t) {
                if (static_cast<int>(s.touches.size()) >= Input::kMaxTouches) {
                    Log::Warning("Input: more than " + std::to_string(Input::kMaxTouches) +
                                 " fingers down; finger " + std::to_string(e.id) + " ignored");
                    return Outcome::Applied;
                }
                s.touches.push_back(Touch{e.id, e.pos, {0, 0}, TouchPhase::Began});
                return Outcome::Applied;
            }
            if (Ending(t->phase)) return Outcome::Defer;  // lifted this frame; the new press shows next frame
            Log::Warning("Input: finger " + std::to_string(e.id) +
                         " pressed again without lifting; treated as a move");
            [[fallthrough]];
        case Event::Type::TouchMove:
            if (!t) {
                what = "moved";
                break;
            }
            if (t->phase == TouchPhase::Began)
                return Outcome::Defer;  // the press frame keeps the press point
            if (Ending(t->phase)) {
                what = "moved after lifting";
                break;
            }
            // A move to the same point leaves the phase Stationary. Several moves in one frame add
            // up: x going 10, 12, 15 gives a delta of 5.
            if (e.pos != t->position) {
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                t->phase = TouchPhase::Moved;
            }
            return Outcome::Applied;
        case Event::Type::TouchUp:
        case Event::Type::TouchCancel:
            if (!t) {
                what = "lifted";
                break;
            }
            // A tap that starts and ends between two Updates shows as Began in one frame and as
            // lifted in the next.
            if (t->phase == TouchPhase::Began) return Outcome::Defer;
            if (Ending(t->phase)) {
                what = "lifted twice";
                break;
            }
            // The lift may carry a new position, so its last bit of travel counts in the delta
            // too.
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            t->phase = e.type == Event::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return Outcome::Applied;
        default:
            return Outcome::Applied;
    }
    Log::Warning(std::string("Input: finger ") + std::to_string(e.id) + " " + what +
                 " without being down; ignored");
    return Outcome::Applied;
}

// Shared by keys, mouse buttons and gamepad buttons. A press and a release of the same control are
// not both applied in one frame, so down and up are not both set. Press, release, press queued
// together take three frames: down in the first, up in the second, down again in the third.
Outcome ApplyPress(bool down, bool& held, bool& wentDown, bool& wentUp) {
    if (down) {
        if (held) return Outcome::Applied;  // key repeat
        // Released earlier in this frame; the new press waits so that the release can be seen.
        if (wentUp) return Outcome::Defer;
        held = wentDown = true;
    } else {
        // A release without a press changes nothing and raises no up flag.
        if (!held) return Outcome::Applied;
        if (wentDown) return Outcome::Defer;  // the press frame must see it held
        held = false;
        wentUp = true;
    }
    return Outcome::Applied;
}

Outcome Apply(const Event& e) {
    State& s = S();
    switch (e.type) {
        case Event::Type::TouchDown:
        case Event::Type::TouchMove:
        case Event::Type::TouchUp:
        case Event::Type::TouchCancel:
            return ApplyTouch(e);
        case Event::Type::KeyDown:
        case Event::Type::KeyUp: {
            // The id indexes the arrays without a check here, so it has to be validated before it
            // is queued, as InjectKey does.
            const auto k = static_cast<size_t>(e.id);
            return ApplyPress(e.type == Event::Type::KeyDown, s.keyHeld[k], s.keyDown[k], s.keyUp[k]);
        }
        case Event::Type::MouseDown:
        case Event::Type::MouseUp: {
            const auto b = static_cast<size_t>(e.id);
            const Outcome o =
                ApplyPress(e.type == Event::Type::MouseDown, s.mouseHeld[b], s.mouseDown[b], s.mouseUp[b]);
            // A deferred click leaves the pointer alone and brings its position along when it is
            // applied.
            if (o == Outcome::Applied) s.mousePos = e.pos;
            return o;
        }
        case Event::Type::MouseMove:
            s.mousePos = e.pos;
            return Outcome::Applied;
        case Event::Type::Stick:
            s.stick = e.pos;
            return Outcome::Applied;
        case Event::Type::ButtonDown:
        case Event::Type::ButtonUp: {
            const auto b = static_cast<size_t>(e.id);
            return ApplyPress(e.type == Event::Type::ButtonDown, s.padHeld[b], s.padDown[b], s.padUp[b]);
        }
    }
    return Outcome::Applied;
}

void Push(Event::Type type, int id, Vector2 pos) {
    S().queue.push_back(Event{type, id, pos});
}

float KeyAxis(Key negA, Key negB, Key posA, Key posB) {
    const State& s = S();
    const auto held = [&](Key k) { return s.keyHeld[static_cast<size_t>(k)]; };
    // Two keys for the same direction count once, and opposite directions cancel to 0.
    return (held(posA) || held(posB) ? 1.0f : 0.0f) - (held(negA) || held(negB) ? 1.0f : 0.0f);
}

float RawKeysH() {
    return KeyAxis(Key::LeftArrow, Key::A, Key::RightArrow, Key::D);
}
float RawKeysV() {
    return KeyAxis(Key::DownArrow, Key::S, Key::UpArrow, Key::W);
}

// The stick with a radial dead zone, rescaled so the live range still reaches 1.
Vector2 StickValue() {
    const Vector2 v = S().stick;
    const float len = glm::length(v);
    // With a dead zone of zero or more, a centred stick also leaves here, before the division by
    // its length.
    if (len <= Input::kStickDeadZone) return {0, 0};
    // With a dead zone of 0.2, for example, a length of 0.6 becomes 0.4 / 0.8 = 0.5. The cap
    // matters on diagonals, where a stick at (1, 1) has length 1.41 and would otherwise exceed 1.
    const float scaled = std::min(1.0f, (len - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone));
    return v * (scaled / len);
}

// Ramps a keyboard axis by 3 units per second, so a 0.02 s frame allows a step of 0.06 and a full
// swing from 0 to 1 takes a third of a second.
void Smooth(AxisState& a, float target, float dt) {
    constexpr float kSensitivity = 3.0f, kGravity = 3.0f;
    if (target != 0) {
        // Going from 0.8 towards -1 restarts at 0 instead of first winding down.
        if (a.smoothed != 0 && (a.smoothed > 0) != (target > 0)) a.smoothed = 0;  // snap on reversal
        a.smoothed = MoveTowards(a.smoothed, target, kSensitivity * dt);
    } else {
        a.smoothed = MoveTowards(a.smoothed, 0, kGravity * dt);
    }
}

enum class AxisId { None, Horizontal, Vertical };

AxisId ParseAxis(std::string_view name) {
    if (name == "Horizontal") return AxisId::Horizontal;
    if (name == "Vertical") return AxisId::Vertical;
    State& s = S();
    // Axes are typically read each frame, so an unknown name is logged once and then remembered;
    // ClearState leaves this list alone.
    if (std::find(s.warnedAxes.begin(), s.warnedAxes.end(), name) == s.warnedAxes.end()) {
        s.warnedAxes.emplace_back(name);
        Log::Warning("Input: unknown axis '" + std::string(name) + "'; it reads 0");
    }
    return AxisId::None;
}

bool ValidKey(Key k) {
    // Rejects None and also Count, which would index one past the end of the key arrays.
    return k != Key::None && static_cast<int>(k) < kKeyCount;
}
bool ValidButton(int b) {
    return b >= 0 && b < Input::kMouseButtons;
}
bool ValidPadButton(GamepadButton b) {
    return static_cast<int>(b) < kButtonCount;
}

// Forgets all fingers, held controls and axis smoothing without raising any up flags. The pointer
// position and the frame number stay as they are.
void ClearState(bool keepQueue) {
    State& s = S();
    s.touches.clear();
    if (!keepQueue) {
        s.queue.clear();
        // Describes the last queued event, so it is cleared only together with the queue.
        s.queuedMouseLeft = false;
    }
    s.kept.clear();
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.mouseHeld.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.padHeld.fill(false);
    s.padDown.fill(false);
    s.padUp.fill(false);
    s.stick = {0, 0};
    s.horizontal = {};
    s.vertical = {};
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

// Returns a copy, so changing it does not affect the stored touch. A bad index logs an error and
// gives a default Touch.
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of range (" +
                   std::to_string(t.size()) + " touches)");
        return Touch{};
    }
    return t[static_cast<size_t>(index)];
}

bool Input::GetKey(Key key) {
    return ValidKey(key) && S().keyHeld[static_cast<size_t>(key)];
}
bool Input::GetKeyDown(Key key) {
    return ValidKey(key) && S().keyDown[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(Key key) {
    return ValidKey(key) && S().keyUp[static_cast<size_t>(key)];
}

bool Input::GetButton(GamepadButton b) {
    return ValidPadButton(b) && S().padHeld[static_cast<size_t>(b)];
}
bool Input::GetButtonDown(GamepadButton b) {
    return ValidPadButton(b) && S().padDown[static_cast<size_t>(b)];
}
bool Input::GetButtonUp(GamepadButton b) {
    return ValidPadButton(b) && S().padUp[static_cast<size_t>(b)];
}

bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().mouseHeld[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().mouseDown[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().mouseUp[static_cast<size_t>(b)];
}
Vector3 Input::mousePosition() {
    return Vector3(S().mousePos, 0);
}

// The source with the larger magnitude wins; on a tie the keys do. Keys are smoothed, while the
// stick is passed through with just its dead zone applied.
float Input::GetAxis(std::string_view axisName) {
    const AxisId id = ParseAxis(axisName);
    if (id == AxisId::None) return 0;
    const float keys = id == AxisId::Horizontal ? S().horizontal.smoothed : S().vertical.smoothed;
    const Vector2 st = StickValue();
    const float stick = id == AxisId::Horizontal ? st.x : st.y;
    return std::abs(stick) > std::abs(keys) ? stick : keys;
}

float Input::GetAxisRaw(std::string_view axisName) {
    const AxisId id = ParseAxis(axisName);
    if (id == AxisId::None) return 0;
    const float keys = id == AxisId::Horizontal ? RawKeysH() : RawKeysV();
    // Unlike GetAxis, a held key beats the stick however far the stick is pushed. Opposite keys
    // cancel to 0 and let the stick through.
    if (keys != 0) return keys;
    const Vector2 st = StickValue();
    return id == AxisId::Horizontal ? st.x : st.y;
}

void Input::InjectTouch(int fingerId, Vector2 position, TouchPhase phase) {
    // The upper bound keeps finger ids clear of the key channels that start at 1000 in ChannelOf.
    if (fingerId < 0 || fingerId >= 1000) {
        Log::Warning("Input: finger id " + std::to_string(fingerId) + " out of range; ignored");
        return;
    }
    // A NaN would spread into the stored position and delta, and it compares unequal to itself, so
    // the finger would count as moving on each event.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Warning("Input: finger " + std::to_string(fingerId) + " at a non-finite position; ignored");
        return;
    }
    switch (phase) {
        case TouchPhase::Began:
            Push(Event::Type::TouchDown, fingerId, position);
            break;
        case TouchPhase::Moved:
        // Stationary is queued as a move; ApplyTouch ignores it unless the position differs.
        case TouchPhase::Stationary:
            Push(Event::Type::TouchMove, fingerId, position);
            break;
        case TouchPhase::Ended:
            Push(Event::Type::TouchUp, fingerId, position);
            break;
        case TouchPhase::Canceled:
            Push(Event::Type::TouchCancel, fingerId, position);
            break;
    }
}

void Input::InjectKey(Key key, bool down) {
    if (!ValidKey(key)) return;
    Push(down ? Event::Type::KeyDown : Event::Type::KeyUp, static_cast<int>(key), {0, 0});
}

void Input::InjectMouseButton(int button, bool down, Vector2 position) {
    if (!ValidButton(button)) return;
    Push(down ? Event::Type::MouseDown : Event::Type::MouseUp, button, position);
    // Just the left button goes on to emulate a finger.
    if (button != 0) return;
    State& s = S();
    // Repeated presses or releases add no touch event, so finger 0 gets matched pairs and no
    // warnings about double presses.
    if (down && !s.queuedMouseLeft) Push(Event::Type::TouchDown, 0, position);
    if (!down && s.queuedMouseLeft) Push(Event::Type::TouchUp, 0, position);
    s.queuedMouseLeft = down;
}

void Input::InjectMouseMove(Vector2 position) {
    Push(Event::Type::MouseMove, 0, position);
    // Dragging moves finger 0 as well; with the button up there is no finger to move.
    if (S().queuedMouseLeft) Push(Event::Type::TouchMove, 0, position);
}

void Input::InjectStick(Vector2 leftStick) {
    // Each component is clamped separately, so infinities become 1 or -1. A NaN in either
    // component centres the whole stick.
    const Vector2 v = glm::clamp(leftStick, Vector2(-1), Vector2(1));
    Push(Event::Type::Stick, 0, glm::any(glm::isnan(v)) ? Vector2(0) : v);
}

void Input::InjectButton(GamepadButton button, bool down) {
    if (!ValidPadButton(button)) return;
    Push(down ? Event::Type::ButtonDown : Event::Type::ButtonUp, static_cast<int>(button), {0, 0});
}

void Input::Update() {
    State& s = S();
    const uint64_t frame = Time::frameCount();
    // Further calls in the same frame do nothing, so the down and up flags stay readable for the
    // whole frame.
    if (frame == s.frame) return;
    if (frame < s.frame) ClearState(true);  // a new engine started counting again
    s.frame = frame;

    // Retire last frame's ends; the rest stand still until an event moves them.
    std::erase_if(s.touches, [](const Touch& t) { return Ending(t.phase); });
    for (Touch& t : s.touches) {
        // Leaving Began here is what allows moves and lifts deferred in the press frame to be
        // applied below.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // These must be cleared before the queue runs, or ApplyPress would go on deferring the events
    // it held back last frame.
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.padDown.fill(false);
    s.padUp.fill(false);

    // Apply in arrival order; a channel that must wait keeps all its later events for next frame.
    std::array<int, 32> blocked{};
    size_t nBlocked = 0;
    s.kept.clear();
    for (const Event& e : s.queue) {
        const int ch = ChannelOf(e);
        const bool isBlocked =
            ch >= 0 && std::find(blocked.begin(), blocked.begin() + static_cast<long>(nBlocked), ch) !=
                           blocked.begin() + static_cast<long>(nBlocked);
        // A blocked event skips Apply, so it cannot overtake the one that is waiting. Down, move
        // and up of one finger queued together give Began now; next frame the move and the lift
        // both apply and the finger shows Ended with their combined delta.
        if (isBlocked || Apply(e) == Outcome::Defer) {
            s.kept.push_back(e);
            if (!isBlocked && nBlocked < blocked.size()) blocked[nBlocked++] = ch;
        }
    }
    // Held-back events become the start of the next queue, ahead of anything injected later.
    // Swapping lets both buffers keep their capacity.
    s.queue.swap(s.kept);
    s.kept.clear();

    // Unscaled time keeps the axes responding while timeScale is 0. The smoothing comes after the
    // queue so that it sees this frame's keys.
    const float dt = Time::unscaledDeltaTime();
    Smooth(s.horizontal, RawKeysH(), dt);
    Smooth(s.vertical, RawKeysV(), dt);
}

void Input::Reset() {
    ClearState(false);
    // Marks the current frame as handled, so Update takes up new events from the next frame on.
    S().frame = Time::frameCount();
}

// Queues releases instead of clearing the state, so game code sees the usual up flags and canceled
// touches at the next Update. Events already waiting in the queue are applied first.
void Input::ReleaseAll() {
    State& s = S();
    for (const Touch& t : s.touches)
        if (!Ending(t.phase)) Push(Event::Type::TouchCancel, t.fingerId, t.position);
    for (int k = 0; k < kKeyCount; ++k)
        if (s.keyHeld[static_cast<size_t>(k)]) Push(Event::Type::KeyUp, k, {0, 0});
    for (int b = 0; b < kMouseButtons; ++b)
        if (s.mouseHeld[static_cast<size_t>(b)]) Push(Event::Type::MouseUp, b, s.mousePos);
    for (int b = 0; b < kButtonCount; ++b)
        if (s.padHeld[static_cast<size_t>(b)]) Push(Event::Type::ButtonUp, b, {0, 0});
    // The loop above already cancels finger 0 if it is down; clearing this stops a later mouse
    // release from lifting it again.
    s.queuedMouseLeft = false;
    Push(Event::Type::Stick, 0, {0, 0});
}
