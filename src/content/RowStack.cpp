/*
 * Polls the child count each LateUpdate and restacks the rows when it differs.
 */
#include "content/RowStack.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void RowStack::LateUpdate() {
    if (transform().childCount() != laidOut_) Layout();
}

void RowStack::Layout() {
    laidOut_ = transform().childCount();
    float y = 0;
    for (Transform* child : transform().children()) {
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        rt->anchorMin({0, 1});
        rt->anchorMax({0, 1});
        rt->pivot({0, 1});
        // Positions run upwards, hence the minus: rows 40 and 30 high with spacing 4 sit at 0 and
        // -44.
        rt->anchoredPosition({0, -y});
        y += rt->sizeDelta().y + spacing;
    }
}
