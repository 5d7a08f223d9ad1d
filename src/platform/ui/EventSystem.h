#pragma once
// Routes touches to the UI. At the start of every frame, for each touch: find the topmost UI
// object under it (canvases by sorting order, objects by hierarchy order; inactive objects,
// disabled graphics, non-raycast-target graphics and non-blocking canvas groups are looked
// through), then deliver press, drag, release and click to the nearest control at or above that
// object. A click is a press and a release over the same control.
//
// IsPointerOverGameObject(fingerId) tells game code whether that finger is over the UI, so the
// look controls can ignore drags that start on buttons.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"

class Canvas;
class GameObject;

class EventSystem : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;

    // The event system the engine has, or null.
    static EventSystem* current() { return CurrentSlot(); }

    void BeginFrame() override;

    // For a finger currently down; -1 asks about any finger.
    bool IsPointerOverGameObject(int fingerId = -1) const;
    // The topmost touchable UI object at a screen point, or null.
    GameObject* RaycastTopmost(Vector2 screenPoint) const;
    // Routes this frame's touches now; BeginFrame calls it (tests and tools may too).
    void Process();

private:
    struct Pointer {
        int fingerId = -1;
        Ref<GameObject> hovered;
        Ref<Component> pressed;  // the control it pressed, as long as it is held
        Vector2 pressPosition{0, 0};
        bool seen = false;
    };
    Pointer* Find(int fingerId);

    struct CurrentSystem {
        EventSystem* system = nullptr;
    };
    static EventSystem*& CurrentSlot() { return ProcessState::Part<CurrentSystem>().system; }
    std::vector<Pointer> pointers_;
    mutable std::vector<Canvas*> canvases_;
    uint64_t processedFrame_ = static_cast<uint64_t>(-1);
};
