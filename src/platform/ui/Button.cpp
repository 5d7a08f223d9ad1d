/*
 * Runs the onClick listeners for pointer clicks and direct presses alike.
 */
#include "platform/ui/Button.h"

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}
