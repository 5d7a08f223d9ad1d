#pragma once
// What the event system tells the control a finger pressed: one finger's press, drag, release
// and click. The control that gets them is the nearest one above (or on) the touched graphic.
#include "platform/core/MathTypes.h"

class GameObject;

struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0, 0};  // screen pixels, y up
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    GameObject* hovered = nullptr;  // topmost UI object under the finger now (may be null)
    bool inside = false;            // the finger is over the control it pressed
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}  // every frame the pressing finger moves
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}  // released over the control it pressed
};
