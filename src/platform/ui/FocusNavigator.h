#pragma once
// Keyboard and gamepad control of a screen: the arrow keys, the D-pad or the left stick move a
// visible focus between its controls, Enter or A presses the focused one (a toggle flips, a
// slider's value steps with left and right instead), Escape or B runs onBack.
//
// Several screens may be up at once (a popup over a menu): only the navigator enabled last among
// the active ones reads the input, so a popup takes the keys while it is open and gives them back
// when it closes; one key press is handled by one navigator only. The focus frame shows once a key
// or the pad was used, and hides at the next touch or click.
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
    Selectable* current();
    void Select(Selectable* selectable);
    bool focusVisible() const { return focusVisible_; }

    // Screen direction, y up: focus goes to the nearest usable control that lies that way.
    void Move(Vector2 direction);
    void Submit();
    void Back();

    // The navigator that reads the input now, or null.
    static FocusNavigator* top();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    static std::vector<FocusNavigator*>& registry();
    void Unregister();
    void Candidates(std::vector<Selectable*>& out) const;
    void ShowFocus();
    void MakeFrame();
    void PlaceFrame();

    Ref<Selectable> current_;
    Ref<RectTransform> frame_;
    bool focusVisible_ = false;
    bool stickHeld_ = false;
    mutable std::vector<Selectable*> scratch_;
};
