/*
 * Feeds touches, mouse, keys, stick and gamepad buttons into the input system and checks what the
 * game reads back through Input. Input arrives either as hand-made SDL events passed to
 * HandleEvent or through the Inject calls; a frame is then stepped before the state is read. A
 * recurring rule is that a press and its release arriving before the same frame are spread over
 * two frames, so the game sees both.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/EngineTest.h"

namespace {

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = &engine->AddSystem<InputSystem>();
        // The expected positions rest on this size: y is flipped against 600, and finger fractions
        // are scaled by 800 and 600.
        input->SetScreenSize({800, 600});
    }
    // Uses EXPECT because ASSERT cannot return from a function with a result. If the count is 0,
    // the read still yields a touch, one with finger id -1.
    Touch Only() {
        EXPECT_EQ(Input::touchCount(), 1);
        return Input::GetTouch(0);
    }
    static SDL_Event Mouse(uint32_t type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Motion and button data are different members of the SDL_Event union, so the coordinates
        // must go into the one that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1 with y growing downward,
    // not as pixels.
    static SDL_Event Finger(uint32_t type, SDL_FingerID f, float nx, float ny) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = f;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        return e;
    }
    static SDL_Event KeyEvent(uint32_t type, SDL_Scancode sc) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        return e;
    }
    InputSystem* input = nullptr;
};

TEST_F(InputTest, InjectedTouchGoesThroughItsPhases) {
    Input::InjectTouch(3, {100, 200}, TouchPhase::Began);
    Frames(1);
    Touch t = Only();
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));

    Frames(1);
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);

    // Two moves in one frame add up into one delta.
    Input::InjectTouch(3, {110, 200}, TouchPhase::Moved);
    Input::InjectTouch(3, {130, 190}, TouchPhase::Moved);
    Frames(1);
    t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(130, 190));
    // Measured from the position shown in the last frame, (100, 200), not from the move before,
    // which would give (20, -10).
    EXPECT_EQ(t.deltaPosition, Vector2(30, -10));

    Frames(1);
    t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

    Input::InjectTouch(3, {130, 190}, TouchPhase::Ended);
    Frames(1);
    // The lifted finger stays listed for one frame so that its end can be seen, and is gone on the
    // next.
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapInsideOneFrameStillShowsBeganThenEnded) {
    Input::InjectTouch(1, {10, 10}, TouchPhase::Began);
    Input::InjectTouch(1, {12, 10}, TouchPhase::Moved);
    Input::InjectTouch(1, {12, 10}, TouchPhase::Ended);
    Input::InjectTouch(2, {50, 50}, TouchPhase::Began);  // another finger is not held back
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Still the place of the press: the move to (12, 10) is held back along with the lift.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // The held-back move and lift land together on the next frame.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Frames(1);
    // Finger 1 has left the list, so finger 2 moves up to index 0. An index is not a finger id and
    // may change between frames.
    ASSERT_EQ(Only().fingerId, 2);
    // Lifted and pressed again in one frame: the new press comes a frame after the end.
    Input::InjectTouch(2, {50, 50}, TouchPhase::Ended);
    Input::InjectTouch(2, {60, 60}, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    Frames(1);
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().position, Vector2(60, 60));
}

TEST_F(InputTest, BadTouchInputLogsAndIsIgnored) {
    LogCapture log;
    Input::InjectTouch(4, {1, 1}, TouchPhase::Moved);  // never pressed
    Input::InjectTouch(5, {1, 1}, TouchPhase::Ended);
    // A negative id is refused even for a press; -1 is what an empty touch carries.
    Input::InjectTouch(-2, {1, 1}, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "finger 4 moved without being down"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "finger 5 lifted"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "finger id -2"));
    // Reading past the end logs an error and returns an empty touch instead of failing.
    const Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "index 0 out of range"));
}

TEST_F(InputTest, MouseLeftButtonIsFingerZeroWithYUp) {
    input->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    Frames(1);
    Touch t = Only();
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // Half a pixel is added to reach the pixel's centre: x is 100.5, and y, flipped, is 600 - 50.5
    // = 549.5.
    EXPECT_NEAR(t.position.x, 100.5f, 1e-4);
    EXPECT_NEAR(t.position.y, 600 - 50.5f, 1e-4);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    input->HandleEvent(Mouse(SDL_MOUSEMOTION, 140, 50));
    Frames(1);
    t = Only();
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // From 100.5 to 140.5.
    EXPECT_NEAR(t.deltaPosition.x, 40, 1e-4);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 140.5f, 1e-4);

    input->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 140, 50));
    Frames(1);
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Hovering with the button up moves the cursor, not a finger.
    input->HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 10));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // SDL's copies of touches as mouse events are not counted again.
    SDL_Event synth = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    // SDL sets this id on mouse events it makes from touches. Counting them would report one
    // finger twice, as itself and as the mouse's finger 0.
    synth.button.which = SDL_TOUCH_MOUSEID;
    input->HandleEvent(synth);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SdlFingersGetSmallIdsAndPixelPositions) {
    // SDL's own ids can be any number. They are mapped to small ones in the order of pressing,
    // starting at 1 because 0 belongs to the mouse.
    input->HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    input->HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // 0.25 * 800 = 200 across, and (1 - 0.25) * 600 = 450 up. The second finger's y of 1.0 is the
    // bottom edge, so it becomes 0.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(400, 0));

    input->HandleEvent(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    input->HandleEvent(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The finger went from the bottom edge to half height, 0.5 * 600 = 300; up the screen is
    // positive.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(0, 300));

    // Losing focus lifts what is still down.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->HandleEvent(focus);
    Frames(1);
    // Canceled rather than Ended, so the game can tell a lost finger from a lifted one. The first
    // finger had already ended a frame earlier.
    EXPECT_EQ(Only().phase, TouchPhase::Canceled);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysReportDownHeldAndUp) {
    input->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    // While a key is held the system sends further down events marked as repeats; they must not
    // count as new presses.
    repeat.key.repeat = 1;
    input->HandleEvent(repeat);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    input->HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));

    // A press and release between two frames is seen down for one frame, then up.
    Input::InjectKey(Key::E, true);
    Input::InjectKey(Key::E, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::E));
    EXPECT_FALSE(Input::GetKeyUp(Key::E));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::E));
}

TEST_F(InputTest, KeyboardAxisIsSmoothedAndRawIsImmediate) {
    input->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The smoothed axis moves by 3 per second: 0.1 s gives 0.3. Three more such frames would make
    // 1.2, which is held at 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // Reversing snaps through zero instead of gliding back.
    input->HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_D));
    input->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    // Gliding back from 1.0 would give 0.7 here; starting over from zero towards the left arrow
    // gives -0.3.
    Frames(1, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);

    // Released, it falls back to rest.
    input->HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT));
    Frames(1, 0.05f);
    // The return to rest uses the same rate: -0.3 + 0.05 * 3 = -0.15. The two frames after it
    // could cover 0.6, but the value stops at zero.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Frames(2, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    Input::InjectKey(Key::W, true);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputTest, StickFeedsTheAxesWithADeadZone) {
    struct Case {
        float x, y, wantX, wantY;
    } cases[] = {
        {0.1f, -0.1f, 0, 0},      // inside the dead zone
        {1.0f, 0.0f, 1.0f, 0},    // full right
        {0.0f, -1.0f, 0, -1.0f},  // full down (already y-up here)
        {0.595f, 0.0f, 0.5f, 0},  // halfway through the live range
    };
    // The last case fits a dead zone of 0.19 with the rest stretched to the full range: (0.595 -
    // 0.19) / (1 - 0.19) = 0.5. One frame is enough even for GetAxis, because the stick is not
    // smoothed as keys are.
    for (const Case& c : cases) {
        Input::InjectStick({c.x, c.y});
        Frames(1);
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.wantX, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.wantY, 1e-3) << c.x << "," << c.y;
    }

    // The pad's own events: SDL's y grows downward.
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = -32767;
    input->HandleEvent(axis);  // no pad open: ignored
    Input::InjectStick({0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);

    // Keys beat a weaker stick.
    Input::InjectStick({-0.5f, 0});
    Input::InjectKey(Key::RightArrow, true);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);

    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Mouse Wheel"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Wheel"), 0.0f);
    EXPECT_EQ(log.lines().size(), 1u);  // said once, not every frame
}

}  // namespace

TEST_F(InputTest, GamepadButtonsGoDownAndUpForOneFrameEach) {
    Input::InjectButton(GamepadButton::A, true);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetButton(GamepadButton::A));
    EXPECT_FALSE(Input::GetButtonDown(GamepadButton::B));
    Frames(1);
    EXPECT_FALSE(Input::GetButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetButton(GamepadButton::A));
    // Pressed and released between two frames: the press still shows, then the release.
    Input::InjectButton(GamepadButton::A, false);
    Input::InjectButton(GamepadButton::B, true);
    Input::InjectButton(GamepadButton::B, false);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp(GamepadButton::A));
    EXPECT_TRUE(Input::GetButtonDown(GamepadButton::B));
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp(GamepadButton::B));
    EXPECT_FALSE(Input::GetButton(GamepadButton::B));
    EXPECT_FALSE(Input::GetButton(GamepadButton::Count)) << "out of range reads up";
}
