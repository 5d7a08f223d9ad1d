/*
 * Finds the object's RectTransform on first use and keeps it.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const {
    if (!rect_) rect_ = gameObject().GetComponent<RectTransform>();
    return rect_.get();
}
