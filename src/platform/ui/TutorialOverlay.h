#pragma once
// The tutorial's dimming overlay. It darkens its own rect (normally the whole screen) except the
// rects of the enabled highlight markers' targets, framing each of those holes. Touches are
// blocked everywhere it dims; inside a hole they reach whatever lies underneath, so the
// highlighted control stays usable and nothing else does. Put it above the UI it covers (last
// in its canvas, or on a canvas with a higher sorting order).
#include <array>

#include "platform/core/Component.h"
#include "platform/ui/UiRender.h"

class TutorialOverlay : public Component {
public:
    static constexpr int kMaxHoles = 8;

    Color dimColor{0, 0, 0, 0.7f};
    Color frameColor{1.0f, 0.9f, 0.25f, 1.0f};
    float frameWidth = 6;  // canvas units

    // The holes this frame in screen pixels (clipped to `area`); returns how many.
    int CollectHoles(const Rect& area, std::array<Rect, kMaxHoles>& out) const;
    // True where a touch is swallowed by the dimming.
    bool BlocksScreenPoint(Vector2 screenPoint) const;

    // Appends the dimming around the holes and the frames (called by the UI system's walk).
    void Emit(RenderFrame& frame, const Rect& area, float pixelScale, float alpha) const;

private:
    Rect Area() const;
    mutable bool warnedHoles_ = false;
};
