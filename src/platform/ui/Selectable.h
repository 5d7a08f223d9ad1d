#pragma once
// Base of the touchable controls (button, slider, toggle): interactable state, the press that the
// event system delivers, and a colour tint on the target graphic for normal, pressed and disabled.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerHandler {
public:
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void interactable(bool on);
    // Interactable, active, enabled, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return pressedFinger_ >= 0 && inside_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { UpdateTint(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void UpdateTint();
    int pressedFinger_ = -1;
    bool inside_ = false;

private:
    bool interactable_ = true;
};
