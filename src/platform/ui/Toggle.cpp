/*
 * Keeps an on/off state; Awake, both setters and clicks all go through Apply, which stores it,
 * tints the graphic and notifies.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

void Toggle::Awake() {
    Selectable::Awake();
    Apply(isOn_, false);
}

void Toggle::isOn(bool on) {
    Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    if (Graphic* g = graphic.get()) g->SetTint(on ? Color::white() : Color::clear());
    // Runs after the store, so a listener reading isOn() sees the new state.
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) isOn(!isOn_);
}
