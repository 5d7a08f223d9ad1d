/*
 * Drags fingers over an on-screen stick and reads its axes, both through the component and by name
 * through the static Joystick calls. The stick turns the finger's offset from the base centre into
 * a direction no longer than 1 and moves the knob to match. Lifting the finger, releasing by name
 * or hiding the object sets it back to zero.
 */
#include "UiFixture.h"
#include "platform/ui/Joystick.h"

namespace {

class JoystickTest : public UiTest {
protected:
    void SetUp() override {
        // The base class comes first, since the canvas and images are made on what it sets up.
        UiTest::SetUp();
        GameObject& canvas = MakeCanvas();
        Image& base = MakeImage(canvas, "stick", {0, 0}, {300, 300}, {200, 200});  // centre (400, 400)
        knobRect = &MakeRect(base.gameObject(), "knob", {0.5f, 0.5f}, {0, 0}, {80, 80});
        knobRect->gameObject().AddComponent<Image>();
        stick = &base.gameObject().AddComponent<Joystick>();
        stick->joystickName = "movement";
        stick->knob = knobRect;
        stick->deadZone = 0.1f;  // radius: half the base, 100
    }
    Joystick* stick = nullptr;
    RectTransform* knobRect = nullptr;
};

// An axis is the offset divided by the radius of 100, so 50 up gives 0.5. A long diagonal is cut
// to length 1, or 0.7071 on each axis. The offset (5, 3) is about 0.058 long, below the dead zone
// of 0.1, and gives zero.
TEST_F(JoystickTest, DragFromTheBaseGivesAxes) {
    struct Case {
        const char* name;
        Vector2 to;
        float h, v;
    } cases[] = {
        {"far right", {900, 400}, 1, 0},
        {"half up", {400, 450}, 0, 0.5f},
        {"far down-left", {100, 100}, -0.7071f, -0.7071f},
        {"inside the dead zone", {405, 403}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press({400, 400});
        Move(c.to);
        EXPECT_NEAR(Joystick::GetAxis("movement", "Horizontal"), c.h, 1e-3);
        EXPECT_NEAR(Joystick::GetAxis("movement", "Vertical"), c.v, 1e-3);
        Lift(c.to);
        EXPECT_EQ(Joystick::GetAxis("movement", "Horizontal"), 0.0f);
        EXPECT_EQ(knobRect->anchoredPosition(), Vector2(0, 0));
    }
}

TEST_F(JoystickTest, KnobFollowsAndReleaseByNameResets) {
    Press({400, 400});
    Move({600, 400});
    EXPECT_FLOAT_EQ(stick->horizontal(), 1.0f);
    // The finger is 200 from the centre, but the knob stops at the radius: 400 + 100 = 500.
    EXPECT_NEAR(knobRect->GetScreenRect().center().x, 500, 1e-3);  // held at the rim

    Joystick::Release("movement");
    EXPECT_EQ(stick->direction(), Vector2(0, 0));
    EXPECT_EQ(knobRect->anchoredPosition(), Vector2(0, 0));
    Move({650, 450});  // the same finger keeps dragging: no longer attached
    EXPECT_EQ(Joystick::GetAxis("movement", "Horizontal"), 0.0f);
    Lift({650, 450});

    // Hiding the joystick releases it too.
    Press({400, 400});
    Move({400, 200});
    EXPECT_FLOAT_EQ(Joystick::GetAxis("movement", "Vertical"), -1.0f);
    stick->gameObject().SetActive(false);
    // The finger is still down here, so the zero comes from hiding the object and not from a lift.
    EXPECT_EQ(Joystick::GetAxis("movement", "Vertical"), 0.0f);
}

TEST_F(JoystickTest, OnlyTheFirstFingerSteers) {
    Press({400, 400}, 1);
    Press({420, 400}, 2);
    // Finger 2 also landed on the base. If it steered, this drag straight up would show in the
    // vertical axis.
    Move({400, 600}, 2);
    Move({900, 400}, 1);
    EXPECT_FLOAT_EQ(stick->horizontal(), 1.0f);
    EXPECT_FLOAT_EQ(stick->vertical(), 0.0f);
}

// An unknown joystick or axis name gives zero and a warning that quotes the name.
TEST_F(JoystickTest, UnknownNamesReadZero) {
    LogCapture log;
    EXPECT_EQ(Joystick::GetAxis("jump pad", "Horizontal"), 0.0f);
    EXPECT_EQ(Joystick::GetAxis("movement", "Sideways"), 0.0f);
    Joystick::Release("jump pad");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "none named 'jump pad'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown axis 'Sideways'"));
}

}  // namespace
