/*
 * Tracks one pressing finger and turns it, together with the interactable state, into the target
 * graphic's tint. Down claims the finger, drags update whether it is still inside, and up or
 * disabling releases it. Each change ends in UpdateTint, which works the state out afresh.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    UpdateTint();
}

void Selectable::interactable(bool on) {
    interactable_ = on;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled() || isDestroying()) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        // Tested after the group's own flag, so a group can cut off those above it yet still block
        // its children.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::OnDisable() {
    // Without this a press cut short by disabling would keep later fingers out, since
    // OnPointerDown refuses while one is held.
    pressedFinger_ = -1;
    inside_ = false;
    UpdateTint();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (pressedFinger_ >= 0) return;  // one finger at a time
    pressedFinger_ = e.fingerId;
    inside_ = true;
    UpdateTint();
}

void Selectable::OnDrag(const PointerEventData& e) {
    if (e.fingerId != pressedFinger_) return;
    inside_ = e.inside;
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    if (e.fingerId != pressedFinger_) return;
    pressedFinger_ = -1;
    inside_ = false;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (!IsInteractable()) {
        g->SetTint(colors.disabledColor);
    } else if (isPressed()) {
        g->SetTint(colors.pressedColor);
    } else {
        g->SetTint(colors.normalColor);
    }
}
