/*
 * Turns the frame's touches into press, drag, release and click calls on UI controls. Process does
 * its routing once per frame: it raycasts each touch, finds the nearest handler at or above the
 * hit, and keeps a Pointer per finger between frames. The control pressed at the start receives
 * the later drags and the release, even when the finger has left it. A click follows only if the
 * finger ends on that same control. IsPointerOverGameObject answers from the same pointers.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiTree.h"

namespace {

// The nearest control at or above the touched object.
Component* HandlerFor(GameObject* hit) {
    // Disabled or dying handlers are passed over, so the touch goes to one further up if there is
    // one.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<IPointerHandler*>(c.get()) && c->isActiveAndEnabled() && !c->isDestroying())
                return c.get();
    }
    return nullptr;
}

IPointerHandler* AsHandler(Component* c) {
    // A null component gives a null handler, which the Began case relies on when the touch hits no
    // control.
    return dynamic_cast<IPointerHandler*>(c);
}

}  // namespace

EventSystem::EventSystem() {
    if (CurrentSlot()) Log::Warning("EventSystem: a second event system was made; the newest one answers");
    CurrentSlot() = this;
    // Process never holds more than this many pointers, so emplace_back does not reallocate and p
    // stays valid.
    pointers_.reserve(Input::kMaxTouches);
    canvases_.reserve(16);
}

EventSystem::~EventSystem() {
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

void EventSystem::BeginFrame() {
    Process();
}

EventSystem::Pointer* EventSystem::Find(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

GameObject* EventSystem::RaycastTopmost(Vector2 screenPoint) const {
    return uitree::Raycast(screenPoint, canvases_);
}

void EventSystem::Process() {
    Input::Update();  // whichever system runs first this frame brings input up to date
    // Routing again in the same frame would deliver its presses and clicks twice.
    if (processedFrame_ == Time::frameCount()) return;
    processedFrame_ = Time::frameCount();

    for (Pointer& p : pointers_) p.seen = false;
    const int n = Input::touchCount();
    for (int i = 0; i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        Pointer* p = Find(t.fingerId);
        if (!p) {
            if (pointers_.size() >= static_cast<size_t>(Input::kMaxTouches)) continue;
            p = &pointers_.emplace_back();
            p->fingerId = t.fingerId;
        }
        p->seen = true;
        GameObject* hit = RaycastTopmost(t.position);
        p->hovered = hit;
        Component* under = HandlerFor(hit);

        PointerEventData e;
        e.fingerId = t.fingerId;
        e.position = t.position;
        e.delta = t.deltaPosition;
        e.hovered = hit;

        // Handlers may hide, destroy or rebuild UI; everything is re-read through checked handles.
        switch (t.phase) {
            case TouchPhase::Began:
                if (Component* stale = p->pressed.get())
                    AsHandler(stale)->OnPointerUp(e);  // its end was never seen
                // Stored even when null: a press on empty space stays unowned, and sliding onto a
                // control later does not press it.
                p->pressed = under;
                p->pressPosition = t.position;
                e.pressPosition = t.position;
                e.inside = under != nullptr;
                if (IPointerHandler* h = AsHandler(under)) h->OnPointerDown(e);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                e.pressPosition = p->pressPosition;
                if (Component* c = p->pressed.get()) {
                    // Compares controls, not hit objects, so moving between children of one button
                    // still counts as inside.
                    e.inside = under == c;
                    if (t.phase == TouchPhase::Moved) AsHandler(c)->OnDrag(e);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                e.pressPosition = p->pressPosition;
                Component* c = p->pressed.get();
                // Let go before the handlers run, so that whatever they do the finger holds
                // nothing afterwards.
                p->pressed = nullptr;
                if (!c) break;
                e.inside = under == c;
                AsHandler(c)->OnPointerUp(e);
                // A click must still find the control alive after its own release handler ran.
                if (t.phase == TouchPhase::Ended && e.inside && !c->isDestroying() && c->isActiveAndEnabled())
                    AsHandler(c)->OnPointerClick(e);
                break;
            }
        }
    }
    // A finger that vanished without an end (input reset) lets go of what it held.
    for (Pointer& p : pointers_) {
        if (p.seen) continue;
        if (Component* c = p.pressed.get()) {
            PointerEventData e;
            e.fingerId = p.fingerId;
            e.pressPosition = p.pressPosition;
            AsHandler(c)->OnPointerUp(e);
        }
    }
    // A finger that ended this frame was still seen, so its pointer lasts until the next processed
    // frame without it, and IsPointerOverGameObject can answer for it until then.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.seen; });
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    // A negative fingerId asks about any finger.
    for (const Pointer& p : pointers_)
        if ((fingerId < 0 || p.fingerId == fingerId) && p.hovered) return true;
    // A finger the event system has not routed yet (asked before this frame's routing).
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (fingerId >= 0 && t.fingerId != fingerId) continue;
        bool known = false;
        // Known fingers were answered by the loop above; only unknown ones are worth a fresh
        // raycast.
        for (const Pointer& p : pointers_) known |= p.fingerId == t.fingerId;
        if (!known && RaycastTopmost(t.position)) return true;
    }
    return false;
}
