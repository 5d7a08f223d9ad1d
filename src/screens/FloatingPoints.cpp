/*
 * Shows "+points" labels that rise and fade over a world position, using a fixed ring of labels
 * with one slot of state each. Show fills the next slot and LateUpdate ages the live ones; both
 * call Place, which derives position, size and alpha from the age alone.
 */
#include "screens/FloatingPoints.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace {
const Color kPlayerColor{1.0f, 0.86f, 0.2f, 1.0f};
const Color kClassmateColor{0.92f, 0.92f, 0.96f, 1.0f};
}  // namespace

void FloatingPoints::Show(const Vector3& world, int points, bool byPlayer) {
    const int i = next_;
    Text* label = labels[static_cast<size_t>(i)].get();
    if (!label) return;
    // The ring wraps, so a burst of awards takes over the oldest label even if it is still
    // showing.
    next_ = (next_ + 1) % kMaxLabels;
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "+%d", points);
    // snprintf returns the length it wanted, so the clamp keeps the view inside the buffer.
    label->text(std::string_view(buf, static_cast<size_t>(std::clamp(n, 0, 15))));
    Slot& s = slots_[static_cast<size_t>(i)];
    s.world = world;
    s.age = 0;
    s.size = byPlayer ? kPlayerSize : kClassmateSize;
    s.color = byPlayer ? kPlayerColor : kClassmateColor;
    s.live = true;
    Place(i);
}

void FloatingPoints::LateUpdate() {
    const float dt = Time::deltaTime();
    for (int i = 0; i < kMaxLabels; ++i) {
        Slot& s = slots_[static_cast<size_t>(i)];
        if (!s.live) continue;
        s.age += dt;
        if (s.age >= kLifeTime) {
            s.live = false;
            if (Text* label = labels[static_cast<size_t>(i)].get()) label->gameObject().SetActive(false);
            continue;
        }
        Place(i);
    }
}

void FloatingPoints::Place(int i) {
    const Slot& s = slots_[static_cast<size_t>(i)];
    Text* label = labels[static_cast<size_t>(i)].get();
    if (!label) return;
    const Camera* cam = Camera::main();
    // Without a camera the depth of -1 hides the label, just as for a point behind the view.
    const Vector3 screen = cam ? cam->WorldToScreenPoint(s.world) : Vector3(0, 0, -1);
    const bool visible = screen.z > 0.1f;
    if (label->gameObject().activeSelf() != visible) label->gameObject().SetActive(visible);
    if (!visible) return;
    // Size starts at 0.7, peaks at 1.1 when u is 0.12 and settles at 1 by 0.32.
    const float u = s.age / kLifeTime;
    // A quick pop, an easing climb, and a fade over the second half.
    const float pop = u < 0.12f ? 0.7f + 0.4f * (u / 0.12f) : 1.1f - 0.1f * std::min(1.f, (u - 0.12f) / 0.2f);
    // Fast at first: half the life covers three quarters of kRise.
    const float climb = kRise * (1.0f - (1.0f - u) * (1.0f - u));
    label->transform().position({screen.x, screen.y + 40.f + climb, 0});
    label->fontSize = s.size * pop;
    Color c = s.color;
    c.a = u < 0.5f ? 1.0f : std::max(0.0f, 1.0f - (u - 0.5f) / 0.5f);
    label->color(c);
}

// Counts live slots, including those hidden behind the camera.
int FloatingPoints::showing() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.live;
    return n;
}
