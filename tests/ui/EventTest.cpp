/*
 * Injects touches with Press, Move, Lift and Tap and checks where they end up. A touch goes to the
 * topmost raycast target under it, and a control on that object or on a parent reacts. Results are
 * read from listeners, tints, values and RaycastTopmost. Positions are screen pixels, with (960,
 * 540) at the centre, where most controls are placed.
 */
#include "UiFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

// The button covers x 860 to 1060 and y 490 to 590. A click needs both the press and the release
// inside it, and both the button and its group must be interactable.
TEST_F(UiTest, ButtonClicksOnPressAndReleaseOverIt) {
    struct Case {
        const char* name;
        Vector2 press, release;
        bool interactable, groupInteractable;
        int wantClicks;
    } cases[] = {
        {"tap", {960, 540}, {960, 540}, true, true, 1},
        {"slide within", {930, 520}, {990, 560}, true, true, 1},
        {"release outside", {960, 540}, {1300, 540}, true, true, 0},
        {"press outside", {1300, 540}, {960, 540}, true, true, 0},
        {"not interactable", {960, 540}, {960, 540}, false, true, 0},
        {"group not interactable", {960, 540}, {960, 540}, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& canvas = MakeCanvas();
        // The group sits on the canvas, above the button, so the last case shows that a parent can
        // switch a control off.
        canvas.AddComponent<CanvasGroup>().interactable = c.groupInteractable;
        int clicks = 0;
        Button& b = MakeButton(canvas, "button", {0.5f, 0.5f}, {0, 0}, {200, 100}, &clicks);
        b.interactable(c.interactable);
        Press(c.press);
        if (c.release != c.press) Move(c.release);
        Lift(c.release);
        EXPECT_EQ(clicks, c.wantClicks);
        // The button's listener holds the address of this pass's clicks, and the next button takes
        // the same place. The canvas must go, with a frame to complete it, before the next case
        // starts.
        Destroy(canvas);
        Frames(1);
    }
}

// Follows one button through normal, pressed, dragged off and disabled. isPressed needs the finger
// to be over the button, not just held down.
TEST_F(UiTest, ButtonTintsFollowPressAndInteractable) {
    GameObject& canvas = MakeCanvas();
    Button& b = MakeButton(canvas, "button", {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* img = b.gameObject().GetComponent<Image>();
    Frames(1);
    EXPECT_EQ(img->tint(), b.colors.normalColor);
    Press({960, 540});
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(img->tint(), b.colors.pressedColor);
    Move({1500, 540});  // dragged off: shows released, still held
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(img->tint(), b.colors.normalColor);
    Lift({1500, 540});
    b.interactable(false);
    // No frame runs between the change and this check, so the setter has to update the tint
    // itself.
    EXPECT_EQ(img->tint(), b.colors.disabledColor);

    // The tint is multiplied into what is drawn.
    img->color({1, 0, 0, 1});
    const RenderFrame& f = Draw();
    ASSERT_EQ(f.ui.size(), 1u);
    // The image is pure red, so the drawn red and alpha are those of the disabled tint, 0.78 and
    // 0.5, while green stays 0.
    EXPECT_NEAR(f.ui[0].color.x, 0.78f, 1e-5);
    EXPECT_NEAR(f.ui[0].color.y, 0.0f, 1e-5);
    EXPECT_NEAR(f.ui[0].color.w, 0.5f, 1e-5);
}

// The three images overlap by design. "under" spans x 760 to 1160, "over" 860 to 1060 and "popup"
// 1060 to 1160, so each test point has a known stack. The label comes last in its canvas and
// covers the same area as "under", so it would win if text took touches.
TEST_F(UiTest, TopmostRaycastTargetWins) {
    GameObject& low = MakeCanvas("low", 0);
    GameObject& high = MakeCanvas("high", 5);
    Image& under = MakeImage(low, "under", {0.5f, 0.5f}, {0, 0}, {400, 400});
    Image& over = MakeImage(low, "over", {0.5f, 0.5f}, {0, 0}, {200, 200});
    Image& popup = MakeImage(high, "popup", {0.5f, 0.5f}, {150, 0}, {100, 100});
    Text& label = MakeRect(low, "label", {0.5f, 0.5f}, {0, 0}, {400, 400}).gameObject().AddComponent<Text>();
    label.text("not a target");

    struct Case {
        const char* name;
        Vector2 point;
        Component* want;
    } cases[] = {
        {"later sibling over earlier", {960, 540}, &over},
        {"only the big one here", {1100, 680}, &under},
        {"higher canvas over everything", {1110, 540}, &popup},
        {"nothing", {100, 100}, nullptr},
    };
    for (const Case& c : cases) {
        GameObject* hit = events->RaycastTopmost(c.point);
        EXPECT_EQ(hit, c.want ? &c.want->gameObject() : nullptr) << c.name;
    }

    // Looked through: inactive objects, graphics that are not targets or disabled, and groups
    // that do not block.
    over.gameObject().SetActive(false);
    // Each change to "over" is undone before the next one, so a single reason at a time lets the
    // ray through to "under".
    EXPECT_EQ(events->RaycastTopmost({960, 540}), &under.gameObject());
    over.gameObject().SetActive(true);
    over.raycastTarget = false;
    EXPECT_EQ(events->RaycastTopmost({960, 540}), &under.gameObject());
    over.raycastTarget = true;
    over.enabled(false);
    EXPECT_EQ(events->RaycastTopmost({960, 540}), &under.gameObject());
    over.enabled(true);
    popup.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    // The popup is still drawn at this point, but its group no longer blocks, so the ray falls
    // through to the lower canvas.
    EXPECT_EQ(events->RaycastTopmost({1110, 540}), &under.gameObject());
    high.GetComponent<Canvas>()->enabled(false);
    EXPECT_EQ(events->RaycastTopmost({960, 540}), &over.gameObject());
}

// A press on a child graphic counts for the button above it. The icon covers only x 935 to 985, so
// the second tap at 1040 misses it and meets just the label and the button.
TEST_F(UiTest, ButtonLabelLetsTheTapThrough) {
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& b = MakeButton(canvas, "button", {0.5f, 0.5f}, {0, 0}, {200, 100}, &clicks);
    auto& label = GameObject::Create("label", &b.transform()).AddComponent<RectTransform>();
    label.Stretch();
    label.gameObject().AddComponent<Text>().text("Play");
    auto& icon = MakeImage(b.gameObject(), "icon", {0.5f, 0.5f}, {0, 0}, {50, 50});
    Tap({960, 540});  // on the icon: a child of the button, so the button clicks
    EXPECT_EQ(events->RaycastTopmost({960, 540}), &icon.gameObject());
    Tap({1040, 540});  // on the label, which takes no touches
    EXPECT_EQ(clicks, 2);
}

// The button is anchored bottom right and covers x 1620 to 1820 and y 100 to 300. Each finger is
// tracked by its id, and an id that is not down, such as 7, reads as not over the UI.
TEST_F(UiTest, FingerOverUiIsReportedPerFinger) {
    GameObject& canvas = MakeCanvas();
    MakeButton(canvas, "throw", {1, 0}, {-100, 100}, {200, 200});
    Press({1720, 200}, 1);  // on the button
    Press({500, 500}, 2);   // on the 3D view
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    EXPECT_FALSE(events->IsPointerOverGameObject(2));
    // Without an id the answer is true here because finger 1 is on the button, although finger 2
    // is not.
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_FALSE(events->IsPointerOverGameObject(7));
    Move({600, 500}, 1);  // slid off onto the view
    EXPECT_FALSE(events->IsPointerOverGameObject(1));
    EXPECT_EQ(EventSystem::current(), events);
}

// The track runs from x 760 to 1160, so x 860 is 100 / 400 of the way, or 2.5 on a range of 0 to
// 10. Once pressed, the slider follows the finger outside its bar and stops at the ends.
TEST_F(UiTest, SliderDragSetsValueAndFires) {
    GameObject& canvas = MakeCanvas();
    auto& track = MakeRect(canvas, "slider", {0.5f, 0.5f}, {0, 0}, {400, 40});
    track.gameObject().AddComponent<Image>();
    auto& fillArea = GameObject::Create("fill area", &track.transform()).AddComponent<RectTransform>();
    // The fill and the handle are placed as fractions of their parents, so both areas are
    // stretched to the track to make them line up with it.
    fillArea.Stretch();
    auto& fill = GameObject::Create("fill", &fillArea.transform()).AddComponent<RectTransform>();
    fill.Stretch();
    fill.gameObject().AddComponent<Image>();
    auto& handleArea = GameObject::Create("handle area", &track.transform()).AddComponent<RectTransform>();
    handleArea.Stretch();
    auto& handle = MakeRect(handleArea.gameObject(), "handle", {0, 0.5f}, {0, 0}, {30, 50});
    handle.pivot({0.5f, 0.5f});
    handle.gameObject().AddComponent<Image>();

    Slider& s = track.gameObject().AddComponent<Slider>();
    s.fillRect = &fill;
    s.handleRect = &handle;
    s.maxValue(10);
    std::vector<float> seen;
    s.onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });

    Press({860, 540});  // a quarter along the track
    EXPECT_NEAR(s.value(), 2.5f, 1e-4);
    Move({1060, 530});  // three quarters; the finger need not stay on the bar
    EXPECT_NEAR(s.value(), 7.5f, 1e-4);
    Move({2000, 900});  // past the end
    EXPECT_FLOAT_EQ(s.value(), 10.0f);
    Lift({2000, 900});
    // The lift happens where the last move ended, so it adds no fourth entry.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.0f}));

    s.wholeNumbers(true);
    s.value(3.4f);
    EXPECT_FLOAT_EQ(s.value(), 3.0f);
    // Whole numbers turn 3.4 into 3, and 3 / 10 of 400 is 120 pixels of fill. The setter moves the
    // rects at once, since no frame runs before this check.
    ExpectRect(fill.GetScreenRect(), {760, 520, 120, 40});
    EXPECT_NEAR(handle.GetScreenRect().center().x, 760 + 120, 1e-3);

    s.interactable(false);
    Tap({1100, 540});
    EXPECT_FLOAT_EQ(s.value(), 3.0f);
    s.SetValueWithoutNotify(5);
    // Setting 3.4 from code fired once, with the rounded 3. The tap on the disabled slider and the
    // silent set to 5 added nothing.
    EXPECT_EQ(seen.size(), 4u);  // 2.5, 7.5, 10, 3
}

TEST_F(UiTest, ToggleFlipsOnClick) {
    GameObject& canvas = MakeCanvas();
    Image& box = MakeImage(canvas, "toggle", {0.5f, 0.5f}, {0, 0}, {60, 60});
    Image& check = MakeImage(box.gameObject(), "check", {0.5f, 0.5f}, {0, 0}, {40, 40});
    check.raycastTarget = false;
    Toggle& t = box.gameObject().AddComponent<Toggle>();
    t.graphic = &check;
    // Set before the listener is added, so this first change is not recorded in seen.
    t.isOn(true);
    std::vector<bool> seen;
    t.onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
    Tap({960, 540});
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(Draw().ui.size(), 1u);  // the check mark is hidden
    Tap({960, 540});
    EXPECT_TRUE(t.isOn());
    // The box and its check mark are drawn again, so the graphic follows the state both ways.
    EXPECT_EQ(Draw().ui.size(), 2u);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// A listener may clear the event's list and destroy its own button while the click is still being
// delivered. The second tap finds no button, so the count stays at 1.
TEST_F(UiTest, ClickHandlerMayDestroyTheButton) {
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& b = MakeButton(canvas, "close", {0.5f, 0.5f}, {0, 0}, {100, 100}, &clicks);
    GameObject* go = &b.gameObject();
    b.onClick.AddListener([go, &b] {
        // The next line still reads the captured go after the list is cleared, so the event must
        // keep the running listener alive until it returns.
        b.onClick.RemoveAllListeners();
        Destroy(go);
    });
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    Tap({960, 540});
    EXPECT_EQ(canvas.transform().childCount(), 0);
}

}  // namespace
