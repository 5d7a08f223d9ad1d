#pragma once
// Keyboard and gamepad control of a screen: the arrow keys, the D-pad or the left stick move a
// visible focus between its controls, Enter or A presses the focused one (a toggle flips, a
// slider's value steps with left and right instead), Escape or B runs onBack.
//
// Several screens may be up at once (a popup over a menu): only the navigator enabled last among
// the active ones reads the input, so a popup takes the keys while it is open and gives them back
// when it closes; one key press is handled by one navigator only. The focus frame shows once a key
// or the pad was used, and hides at the next touch or click; only the navigator that reads the
// input shows it, and one enabled while the keys are in use shows its focus at once.
//
// Only a control a touch could reach is offered: one covered by a popup or by the tutorial's
// dimming (outside its holes) is passed over, the way a finger would find it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

class RectTransform;
class Selectable;

class FocusNavigator : public Component {
public:
    // In the order Tab-like fallbacks take them; empty: every control below this object.
    std::vector<Ref<Selectable>> selectables;
    Ref<Selectable> firstSelected;  // focused first; default the first control
    Color frameColor{1.0f, 0.85f, 0.2f, 1.0f};
    float frameWidth = 7;     // canvas units
    float framePadding = 10;  // room round the focused control
    float sliderStep = 0.1f;  // of the slider's range, per press
    // False on a screen whose game walks with the arrow keys and the stick: only the D-pad moves
    // the focus there.
    bool arrowsAndStick = true;
    UiEvent<> onBack;

    FocusNavigator() = default;
    ~FocusNavigator() override;

    // The focused control (the first one until another is chosen); null when none can be used.
    // When the focused one can no longer be reached (a row's price button became its Use button,
    // the dimming moved on), the focus goes to the reachable control nearest to where it was.
    Selectable* current();
    void Select(Selectable* selectable);  // null: back to the first control
    bool focusVisible() const { return focusVisible_; }

    // Screen direction, y up: focus goes to the nearest usable control that lies that way.
    void Move(Vector2 direction);
    void Submit();
    void Back();

    // The navigator that reads the input now, or null.
    static FocusNavigator* top();
    // True when the control can be used and a touch at its middle reaches it (or a part of it).
    static bool Reachable(const Selectable& selectable);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    static std::vector<FocusNavigator*>& registry();
    void Unregister();
    void Candidates(std::vector<Selectable*>& out) const;
    void ShowFocus();
    void HideFrame();
    void MakeFrame();
    void PlaceFrame();

    Ref<Selectable> current_;
    Vector2 lastCentre_{0, 0};  // screen centre of the control focused last
    bool hadFocus_ = false;
    Ref<RectTransform> frame_;
    bool focusVisible_ = false;
    bool stickHeld_ = false;
    mutable std::vector<Selectable*> scratch_;
};
