/*
 * Gives each test a 1920 x 1080 UI and short ways to make elements, touch them and draw them. The
 * Make helpers nest: a button is made on an image, which is made on a placed rect, so all three
 * components share one object. Touch helpers inject an event and then run frames, so its effects
 * can be checked as soon as they return. Draw collects the current UI into one shared frame.
 */
#pragma once
// A headless engine with input, event and UI systems, and builders for small UI trees.
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/EngineTest.h"

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up runs first, since the lines below need engine.
        EngineTest::SetUp();
        engine->AddSystem<InputSystem>();
        events = &engine->AddSystem<EventSystem>();
        ui = &engine->AddSystem<UISystem>();
        ui->SetScreenSize({1920, 1080});
    }

    GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& go = GameObject::Create(name);
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return go;
    }
    // A box of `size` at `anchor` (pivot at the same fraction), offset by `pos`.
    RectTransform& MakeRect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                            Vector2 size) {
        GameObject& go = GameObject::Create(name, &parent.transform());
        auto& rt = go.AddComponent<RectTransform>();
        // With pivot and anchor equal, pos is the gap from the parent's matching corner: anchor
        // {1, 0} with pos {-50, 50} puts the box's bottom right corner 50 units in from both
        // edges.
        rt.pivot(anchor);
        rt.Place(anchor, pos, size);
        return rt;
    }
    Image& MakeImage(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
        return MakeRect(parent, name, anchor, pos, size).gameObject().AddComponent<Image>();
    }
    Button& MakeButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                       int* clicks = nullptr) {
        Image& img = MakeImage(parent, name, anchor, pos, size);
        auto& b = img.gameObject().AddComponent<Button>();
        // The listener keeps the raw pointer, so the counter must outlive the button's last click.
        if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    static Vector2 Center(const Component& c) {
        return c.gameObject().GetComponent<RectTransform>()->GetScreenRect().center();
    }
    void Press(Vector2 p, int finger = 1) {
        Input::InjectTouch(finger, p, TouchPhase::Began);
        Frames(1);
    }
    void Move(Vector2 p, int finger = 1) {
        Input::InjectTouch(finger, p, TouchPhase::Moved);
        Frames(1);
    }
    void Lift(Vector2 p, int finger = 1) {
        Input::InjectTouch(finger, p, TouchPhase::Ended);
        Frames(2);  // the end frame, then the touch is gone
    }
    void Tap(Vector2 p, int finger = 1) {
        Press(p, finger);
        Lift(p, finger);
    }
    const RenderFrame& Draw(glm::ivec2 screen = {1920, 1080}) {
        // Every call empties and refills the same frame, so a reference from an earlier Draw shows
        // the newest contents.
        frame.Clear();
        ui->AppendTo(frame, screen);
        return frame;
    }

    EventSystem* events = nullptr;
    UISystem* ui = nullptr;
    RenderFrame frame;
};

inline void ExpectRect(const Rect& got, const Rect& want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.w, want.w, tol);
    EXPECT_NEAR(got.h, want.h, tol);
}
