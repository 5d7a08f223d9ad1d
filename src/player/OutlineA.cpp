#include "player/OutlineA.h"

#include <array>

#include "platform/render/Outlines.h"

Color OutlineA::ColorOf(int index) {
    static constexpr std::array<Color, 4> kColors = {Color::white(), Outlines::kDefaultColor, Color::red(),
                                                     Color::green()};
    return index >= 0 && index < static_cast<int>(kColors.size()) ? kColors[static_cast<size_t>(index)]
                                                                  : Outlines::kDefaultColor;
}

void OutlineA::Register() {
    Outlines::Add(gameObject(), ColorOf(color), widthPx);
    registered_ = true;
}

void OutlineA::Unregister() {
    if (!registered_) return;
    Outlines::Remove(gameObject());
    registered_ = false;
}

void OutlineA::OnDestroy() {
    Unregister();
}
