/*
 * Holds a value within a range and lays out the fill and handle from it. A touch goes through
 * DragTo, which turns the screen point into a fraction of the track, then through normalizedValue
 * and value into Set, where the value is clamped, stored, drawn and announced in that order. Press
 * ownership stays with Selectable, so both pointer handlers check pressedFinger_ before moving the
 * value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void Slider::Awake() {
    Selectable::Awake();
    Set(value_, false);
    UpdateVisuals();
}

void Slider::minValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::maxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    // Needed although Set draws too: Set returns early when the value is unchanged, yet its place
    // in the range may have moved. Value 5 in 0..10 sits at 0.5; with a maximum of 20 it sits at
    // 0.25.
    UpdateVisuals();
}

void Slider::wholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The bounds may be given in reverse, while std::clamp needs lo <= hi.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Warning("Slider '" + gameObject().name() + "': value is not a number; kept " +
                     std::to_string(value_));
        return;
    }
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::normalizedValue(float n) {
    value(minValue_ + (maxValue_ - minValue_) * n);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo(0, 0), hi(1, 1);
        auto* img = fill->gameObject().GetComponent<Image>();
        // A Filled image keeps anchors over the whole track and shows the value through its fill
        // amount.
        if (img && img->type == Image::Type::Filled) {
            img->fillAmount(n);
        } else if (reversed()) {
            lo[axis] = 1 - n;
        } else {
            hi[axis] = n;
        }
        fill->anchorMin(lo);
        fill->anchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo(0, 0), hi(1, 1);
        lo[axis] = hi[axis] = reversed() ? 1 - n : n;
        handle->anchorMin(lo);
        handle->anchorMax(hi);
    }
}

void Slider::DragTo(Vector2 p) {
    // The track is the handle's (or the fill's) parent: the area they move across.
    const RectTransform* track = gameObject().GetComponent<RectTransform>();
    if (RectTransform* h = handleRect.get()) {
        if (Transform* parent = h->transform().parent())
            if (auto* r = parent->gameObject().GetComponent<RectTransform>()) track = r;
    } else if (RectTransform* f = fillRect.get()) {
        if (Transform* parent = f->transform().parent())
            if (auto* r = parent->gameObject().GetComponent<RectTransform>()) track = r;
    }
    Vector2 local;
    if (!track || !track->ScreenPointToLocalPoint(p, local)) return;
    const Rect r = track->rect();
    const int axis = horizontal() ? 0 : 1;
    const float len = axis == 0 ? r.w : r.h;
    if (!(len > 0)) return;
    // A track 200 wide with r.x = -100 and local x = 50 gives (50 + 100) / 200 = 0.75, or 0.25
    // when reversed.
    float n = std::clamp((local[axis] - (axis == 0 ? r.x : r.y)) / len, 0.0f, 1.0f);
    if (reversed()) n = 1 - n;
    normalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base ignores a second finger, so the id check keeps that finger from moving the value.
    if (IsInteractable() && e.fingerId == pressedFinger_) DragTo(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (e.fingerId != pressedFinger_) return;
    inside_ = true;  // a slider stays pressed wherever the finger wanders
    UpdateTint();
    if (IsInteractable()) DragTo(e.position);
}
