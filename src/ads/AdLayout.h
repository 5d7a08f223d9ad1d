#pragma once
// Where a small ad may go while a popup card is open, so that it never covers the card's controls.
// Rectangles are in screen pixels, origin bottom-left.
#include "platform/render/gl/RenderTypes.h"

class AdLayout {
public:
    static bool Overlaps(const Rect& a, const Rect& b);
    // A w x h place on `screen` beside `card`, `gap` pixels clear of it: the right margin, then the
    // left one, then below and above the card. False when the ad fits nowhere: then it is not shown.
    static bool PlaceBeside(const Rect& screen, const Rect& card, float w, float h, float gap, Rect& out);
};
