/*
 * Works out where a UI element sits from its anchors, pivot and size delta, and maps between its
 * own space and the screen. Layout is done on demand: getters and setters call EnsureLayout, which
 * first brings the parent chain up to date and then moves the transform's local position by
 * however far the anchor reference point has shifted. The anchored position is not stored; it is
 * the local position minus that reference. Component lookups are cached, since layout and drawing
 * ask for them often.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TutorialOverlay.h"

void RectTransform::RefreshOwn() const {
    const size_t n = gameObject().components().size();
    // A component added or removed changes the count (removal lands at the end of the frame).
    if (own_.count == n) return;
    own_.count = n;
    own_.graphic = gameObject().GetComponent<Graphic>();
    own_.group = gameObject().GetComponent<CanvasGroup>();
    own_.overlay = gameObject().GetComponent<TutorialOverlay>();
    own_.canvas = gameObject().GetComponent<Canvas>();
}

Graphic* RectTransform::graphic() const {
    RefreshOwn();
    return own_.graphic.get();
}
CanvasGroup* RectTransform::group() const {
    RefreshOwn();
    return own_.group.get();
}
TutorialOverlay* RectTransform::overlay() const {
    RefreshOwn();
    return own_.overlay.get();
}
Canvas* RectTransform::ownCanvas() const {
    RefreshOwn();
    Canvas* c = own_.canvas.get();
    // A nested canvas is not a root, so its object is laid out like any other element.
    return c && c->isRootCanvas() ? c : nullptr;
}

void RectTransform::RefreshParent() const {
    const Transform* p = transform().parent();
    const size_t n = p ? p->gameObject().components().size() : 0;
    // Both the parent and its component count must match, so reparenting and a component added to
    // the parent each renew the cache.
    if (parent_.tf == p && parent_.count == n) return;
    parent_.tf = p;
    parent_.count = n;
    parent_.rect = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    parent_.canvas = p ? p->gameObject().GetComponent<Canvas>() : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    RefreshParent();
    return parent_.rect.get();
}

Canvas* RectTransform::parentCanvas() const {
    RefreshParent();
    Canvas* c = parent_.canvas.get();
    return c && c->isRootCanvas() ? c : nullptr;
}

void RectTransform::ParentFrame(Vector2& size, Vector2& pivot) const {
    if (Canvas* c = parentCanvas()) {
        c->Refresh();
        size = c->size();
        pivot = {0.5f, 0.5f};
    } else if (RectTransform* p = parentRect()) {
        p->EnsureLayout();
        size = p->size_;
        pivot = p->pivot_;
    } else {
        // With no UI parent the anchors have nothing to span: the size is just the size delta and
        // the anchored position equals the local position.
        size = {0, 0};
        pivot = {0.5f, 0.5f};
    }
}

void RectTransform::LayoutIn(Vector2 ps, Vector2 pp) const {
    // Anchors at 0 and 1 in a parent 200 wide, with a size delta of -20, give a width of 180.
    size_ = (anchorMax_ - anchorMin_) * ps + sizeDelta_;
    const Vector2 pmin = -pp * ps;
    const Vector2 amin = pmin + anchorMin_ * ps;
    const Vector2 amax = pmin + anchorMax_ * ps;
    // The reference is the pivot's place between the anchors, measured from the parent's pivot.
    // Both anchors at 1 in a centred parent 200 wide put it at x = 100.
    const Vector2 ref = amin + (amax - amin) * pivot_;
    Transform& t = transform();
    if (t.parent() != refParent_) {
        // New parent: the current local position says where the element is.
        refParent_ = t.parent();
        hasRef_ = false;
    }
    if (!hasRef_) {
        ref_ = ref;
        hasRef_ = true;
    } else if (ref != ref_) {
        // Shifting by the difference keeps the anchored position. If the reference goes from 100
        // to 150 as the parent grows, an element at 90 moves to 140 and stays 10 short of it.
        Vector3 lp = t.localPosition();
        lp.x += ref.x - ref_.x;
        lp.y += ref.y - ref_.y;
        t.localPosition(lp);
        ref_ = ref;
    }
}

void RectTransform::EnsureLayout() const {
    // A root canvas takes its layout from the canvas itself, not from a parent.
    if (Canvas* c = ownCanvas()) {
        c->Refresh();
        return;
    }
    Vector2 ps, pp;
    ParentFrame(ps, pp);
    LayoutIn(ps, pp);
}

void RectTransform::anchorMin(Vector2 v) {
    // The old anchors must be laid out before they change, here and in the setters below.
    // Otherwise a first layout would take the new reference as its starting point, and the element
    // would not move with it.
    EnsureLayout();
    anchorMin_ = v;
}
void RectTransform::anchorMax(Vector2 v) {
    EnsureLayout();
    anchorMax_ = v;
}
void RectTransform::pivot(Vector2 v) {
    EnsureLayout();
    pivot_ = v;
}
void RectTransform::sizeDelta(Vector2 v) {
    EnsureLayout();
    sizeDelta_ = v;
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureLayout();
    return Vector2(transform().localPosition()) - ref_;
}

void RectTransform::anchoredPosition(Vector2 v) {
    EnsureLayout();
    const Vector3 lp = transform().localPosition();
    const Vector3 want(ref_ + v, lp.z);
    // Depth is kept, and an unchanged position is not written to the transform.
    if (want != lp) transform().localPosition(want);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2(1) - pivot_);
}

void RectTransform::offsetMin(Vector2 v) {
    // Moves the lower left corner and leaves the upper right one in place. With a pivot of 0.5,
    // raising the offset by 10 shrinks the size by 10 and moves the position by 5.
    const Vector2 d = v - offsetMin();
    sizeDelta(sizeDelta_ - d);
    anchoredPosition(anchoredPosition() + d * (Vector2(1) - pivot_));
}

void RectTransform::offsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    sizeDelta(sizeDelta_ + d);
    anchoredPosition(anchoredPosition() + d * pivot_);
}

float RectTransform::localAngle() const {
    const Vector3 x = transform().localRotation() * Vector3(1, 0, 0);
    // The result lies within -180 to 180, so an angle set as 270 reads back as -90.
    return glm::degrees(std::atan2(x.y, x.x));
}

void RectTransform::localAngle(float degrees) {
    transform().localRotation(glm::angleAxis(glm::radians(degrees), Vector3(0, 0, 1)));
}

Vector2 RectTransform::localScale() const {
    return Vector2(transform().localScale());
}

void RectTransform::localScale(Vector2 s) {
    transform().localScale(Vector3(s, transform().localScale().z));
}

// The offsets act as insets from the parent's edges: 10 and -10 across a parent 200 wide leave
// 180.
void RectTransform::Stretch(Vector2 omin, Vector2 omax) {
    anchorMin({0, 0});
    anchorMax({1, 1});
    offsetMin(omin);
    offsetMax(omax);
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin(anchor);
    anchorMax(anchor);
    sizeDelta(size);
    anchoredPosition(position);
}

Vector2 RectTransform::size() const {
    EnsureLayout();
    return size_;
}

Rect RectTransform::rect() const {
    EnsureLayout();
    // Local space has its origin at the pivot, so a centred pivot on a width of 100 starts the
    // rect at -50.
    return Rect{-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Matrix4x4 RectTransform::localToScreen() const {
    // Layout may move the local position, so it has to run before the matrix is read.
    EnsureLayout();
    Canvas* c = canvas();
    if (!c) return transform().localToWorldMatrix();
    c->Refresh();
    return c->worldToScreen() * transform().localToWorldMatrix();
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
    const Rect r = rect();
    const Matrix4x4 m = localToScreen();
    const Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (int i = 0; i < 4; ++i) out[i] = Vector2(m * Vector4(local[i], 0, 1));
}

Rect RectTransform::GetScreenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    // The result is the upright box round the corners: a square of 100 turned by 45 degrees
    // measures about 141 each way.
    Vector2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::GetCanvasRect() const {
    const Rect s = GetScreenRect();
    const Canvas* c = canvas();
    const float f = c ? c->scaleFactor() : 1.0f;
    // At a scale factor of 2, a width of 300 pixels becomes 150 canvas units.
    return Rect{s.x / f, s.y / f, s.w / f, s.h / f};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 p, Vector2& local) const {
    const Matrix4x4 m = localToScreen();
    // The 2D part of the mapping: columns x and y, then the translation.
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    // An element scaled flat has no inverse; local is then left unset, so callers must check the
    // result.
    if (std::abs(det) < 1e-12f) return false;
    const Vector2 q = p - Vector2(m[3]);
    // Inverts the 2x2 part. With a scale of 2 and an origin at (100, 50), the point (140, 70)
    // gives (20, 10).
    local = Vector2(d * q.x - c * q.y, -b * q.x + a * q.y) / det;
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    Vector2 local;
    return ScreenPointToLocalPoint(p, local) && rect().Contains(local);
}
