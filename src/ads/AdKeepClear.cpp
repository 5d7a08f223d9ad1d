/*
 * Hides or shows the ad view by testing its screen rectangle against the elements to avoid, once
 * per screen size.
 */
#include "ads/AdKeepClear.h"

#include "ads/AdLayout.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

void AdKeepClear::LateUpdate() {
    const glm::ivec2 screen = Canvas::screenSize();
    GameObject* v = view.get();
    if (!v || screen == checkedFor_) return;
    // Remembered before the tests, so elements that move while the size stays the same do not
    // trigger another check.
    checkedFor_ = screen;
    const RectTransform* rt = v->GetComponent<RectTransform>();
    if (!rt) return;
    const Rect mine = rt->GetScreenRect();
    bool clear = true;
    for (const Ref<RectTransform>& a : avoid)
        if (const RectTransform* other = a.get(); other && AdLayout::Overlaps(mine, other->GetScreenRect()))
            clear = false;
    if (!clear && v->activeSelf()) Log::Info("Ads: no room for the native view on this screen; hidden");
    v->SetActive(clear);
}
