#include "ads/AdLayout.h"

#include <algorithm>

bool AdLayout::Overlaps(const Rect& a, const Rect& b) {
    // Rectangles that only share an edge, to a rounding, leave each other alone.
    constexpr float kTouch = 0.5f;
    return a.x < b.xMax() - kTouch && b.x < a.xMax() - kTouch && a.y < b.yMax() - kTouch &&
           b.y < a.yMax() - kTouch;
}

bool AdLayout::PlaceBeside(const Rect& screen, const Rect& card, float w, float h, float gap, Rect& out) {
    // Centred on the card along the free side, kept on the screen.
    const float midY = std::clamp(card.center().y - h * 0.5f, screen.y, screen.yMax() - h);
    const float midX = std::clamp(card.center().x - w * 0.5f, screen.x, screen.xMax() - w);
    if (screen.xMax() - card.xMax() >= w + 2 * gap && h <= screen.h) {
        out = {card.xMax() + (screen.xMax() - card.xMax() - w) * 0.5f, midY, w, h};
        return true;
    }
    if (card.x - screen.x >= w + 2 * gap && h <= screen.h) {
        out = {screen.x + (card.x - screen.x - w) * 0.5f, midY, w, h};
        return true;
    }
    if (card.y - screen.y >= h + 2 * gap && w <= screen.w) {
        out = {midX, screen.y + (card.y - screen.y - h) * 0.5f, w, h};
        return true;
    }
    if (screen.yMax() - card.yMax() >= h + 2 * gap && w <= screen.w) {
        out = {midX, card.yMax() + (screen.yMax() - card.yMax() - h) * 0.5f, w, h};
        return true;
    }
    return false;
}
