/*
 * Keeps the list of enabled canvases and works out how each maps its units to screen pixels.
 * OnEnable and OnDisable maintain the shared list, and SortedRootCanvases picks the roots to draw
 * from it. Refresh takes the scale factor and either writes it into a root object's own transform
 * or, for a parented one, builds worldToScreen_ instead; it then makes the RectTransform match the
 * canvas size. It must run again after the screen size or the scaling fields change.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

Canvas::Canvas() = default;
Canvas::~Canvas() {
    // Covers a canvas destroyed while still listed, whose pointer would otherwise dangle in the
    // shared list.
    Unregister();
}

void Canvas::Unregister() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::OnEnable() {
    // Removing first prevents a double entry and moves the canvas to the end, which keeps the list
    // in enabling order.
    Unregister();
    registry().push_back(this);
}

void Canvas::OnDisable() {
    Unregister();
}

void Canvas::SetScreenSize(glm::ivec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) {
        if (pixels != glm::ivec2(0))
            Log::Warning("Canvas: screen size " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) +
                         " ignored");
        return;  // a minimised window keeps the last layout
    }
    S().screen = pixels;
}

float Canvas::ScaleFor(glm::ivec2 screen, Vector2 reference, float match) {
    // Written as !(x > 0) so that a NaN reference is rejected as well.
    if (screen.x <= 0 || screen.y <= 0 || !(reference.x > 0) || !(reference.y > 0)) return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    // On 2400x1080 against 1920x1080 the ratios are 1.25 and 1; match 0.5 gives their geometric
    // mean, about 1.118.
    const float lw = std::log2(static_cast<float>(screen.x) / reference.x);
    const float lh = std::log2(static_cast<float>(screen.y) / reference.y);
    return std::exp2(lw + (lh - lw) * m);
}

float Canvas::scaleFactor() const {
    Vector2 ref = referenceResolution;
    if (!(ref.x > 0) || !(ref.y > 0)) {
        if (!warnedReference_) {
            warnedReference_ = true;
            Log::Warning("Canvas '" + gameObject().name() +
                         "': reference resolution must be positive; using 1920x1080");
        }
        ref = {1920, 1080};
    }
    return ScaleFor(S().screen, ref, matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    return Vector2(S().screen) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Refresh() const {
    const float f = scaleFactor();
    const Vector2 half = Vector2(S().screen) * 0.5f;
    Transform& t = transform();
    const Vector3 wantScale(f, f, 1.0f);
    if (t.parent()) {
        if (!warnedParent_) {
            warnedParent_ = true;
            Log::Warning("Canvas '" + gameObject().name() +
                         "' is not a root object; it is drawn as if it were");
        }
        // Read right to left: undo the object's world transform, scale to pixels, then move the
        // origin to the screen centre.
        worldToScreen_ = glm::translate(Matrix4x4(1.0f), Vector3(half, 0)) *
                         glm::scale(Matrix4x4(1.0f), wantScale) * glm::inverse(t.localToWorldMatrix());
    } else {
        // Written only on change: every write dirties the whole UI tree below.
        const Vector3 wantPos(half, 0);
        if (t.localPosition() != wantPos) t.localPosition(wantPos);
        if (t.localScale() != wantScale) t.localScale(wantScale);
        if (t.localRotation() != quat::identity) t.localRotation(quat::identity);
        worldToScreen_ = Matrix4x4(1.0f);
    }
    if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) {
        rt->size_ = Vector2(S().screen) / f;
        rt->pivot_ = {0.5f, 0.5f};
        rt->anchorMin_ = rt->anchorMax_ = {0.5f, 0.5f};
        rt->sizeDelta_ = rt->size_;
        rt->ref_ = {0, 0};
        rt->hasRef_ = true;
        rt->refParent_ = t.parent();
    }
}

void Canvas::SortedRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : registry())
        if (c->isActiveAndEnabled() && !c->isDestroying() && c->isRootCanvas()) out.push_back(c);
    // Insertion sort: stable, in place, and there are only a handful of canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        // Strictly greater, so canvases of equal order are not swapped.
        while (j > 0 && out[j - 1]->sortingOrder > c->sortingOrder) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
}
