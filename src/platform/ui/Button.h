#pragma once
// A button: a press and a release over it is one click, which runs the onClick listeners.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
    // Clicks as if tapped (keyboard shortcuts, the automatic player); does nothing when not interactable.
    void Press();
};
