#pragma once
// Wires a button to a handler of a screen component. The listener holds the component through a
// checked handle: a click that arrives after the component is gone does nothing.
#include "platform/ui/Button.h"

template <class T>
void WireButton(Button* button, T& owner, void (T::*handler)()) {
    if (!button) return;
    button->onClick.AddListener([self = Ref<T>(&owner), handler] {
        if (T* t = self.get()) (t->*handler)();
    });
}
