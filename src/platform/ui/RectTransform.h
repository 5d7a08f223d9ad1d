#pragma once
// Placement of a UI element inside its parent's rectangle: anchors (fractions of the parent's
// size), a pivot (fraction of its own size), the anchored position (pivot relative to the anchor
// point) and the size delta (size beyond the anchors' span). Parenting, rotation about z and scale
// live in the object's Transform, so tweens and world positions work on UI objects as on any
// other; under a root Canvas the world space is screen pixels, y up.
//
// Layout is lazy and self-correcting: the anchored position is kept when the parent's size, the
// anchors or the pivot change (the local position follows), and a move made through the
// Transform (a coin tweened across the screen) becomes the new anchored position.
#include "platform/core/Component.h"
#include "platform/ui/UiRender.h"

class Canvas;
class CanvasGroup;
class Graphic;
class TutorialOverlay;

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 v);
    // Rotation about z in degrees (counter-clockwise on screen) and the x/y scale, in the Transform.
    float localAngle() const;
    void localAngle(float degrees);
    Vector2 localScale() const;
    void localScale(Vector2 s);

    // Builder shorthands: fill the parent inset by offsets; or a fixed-size box at one anchor.
    void Stretch(Vector2 offsetMinValue = {0, 0}, Vector2 offsetMaxValue = {0, 0});
    void Place(Vector2 anchor, Vector2 position, Vector2 size);

    // Own rectangle in own units, relative to the pivot.
    Rect rect() const;
    Vector2 size() const;
    // Bounding box in canvas units (from the canvas's bottom-left) and in screen pixels.
    Rect GetCanvasRect() const;
    Rect GetScreenRect() const;
    // Screen corners: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 out[4]) const;
    // Own units relative to the pivot; false when the element is squashed to nothing.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    static bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint) {
        return rt.ContainsScreenPoint(screenPoint);
    }
    // From own units to screen pixels.
    Matrix4x4 localToScreen() const;
    // The root canvas this element lays out in, or null.
    Canvas* canvas() const;

    // For the UI system's walk: lay out against a known parent frame, and the components on this
    // object that the walk needs (looked up again only when the object's components change).
    void LayoutIn(Vector2 parentSize, Vector2 parentPivot) const;
    void EnsureLayout() const;
    Vector2 laidOutSize() const { return size_; }  // as of the last layout, without redoing it
    Graphic* graphic() const;
    CanvasGroup* group() const;
    TutorialOverlay* overlay() const;
    Canvas* ownCanvas() const;  // a root canvas on this very object

private:
    void ParentFrame(Vector2& size, Vector2& pivot) const;
    RectTransform* parentRect() const;
    Canvas* parentCanvas() const;
    void RefreshOwn() const;
    void RefreshParent() const;

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};

    // Layout results.
    mutable Vector2 size_{100, 100};
    mutable Vector2 ref_{0, 0};  // anchor reference point the local position is measured from
    mutable bool hasRef_ = false;
    mutable const Transform* refParent_ = nullptr;

    struct OwnCache {
        size_t count = static_cast<size_t>(-1);
        Ref<Graphic> graphic;
        Ref<CanvasGroup> group;
        Ref<TutorialOverlay> overlay;
        Ref<Canvas> canvas;
    };
    struct ParentCache {
        const Transform* tf = nullptr;
        size_t count = static_cast<size_t>(-1);
        Ref<RectTransform> rect;
        Ref<Canvas> canvas;
    };
    mutable OwnCache own_;
    mutable ParentCache parent_;
    friend class Canvas;
};
