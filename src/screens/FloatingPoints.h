#pragma once
// The "+N" that rises from a hit on the teacher and fades: the anger points the hit gave, where it
// struck her. The player's own hits are big and golden, a classmate's smaller and paler, so the
// player sees at a glance whose throw moved the bar. A few labels made by the scene are reused in
// turn; showing one allocates nothing.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/ui/Text.h"

class FloatingPoints : public Component {
public:
    static constexpr int kMaxLabels = 6;
    static constexpr float kLifeTime = 0.9f;  // seconds of game time from the hit to gone
    static constexpr float kRise = 110.f;     // screen units it climbs over its life
    static constexpr float kPlayerSize = 64.f;
    static constexpr float kClassmateSize = 44.f;

    // Wired by the scene: the labels, inactive at rest. Fewer than kMaxLabels is fine.
    std::array<Ref<Text>, kMaxLabels> labels;

    // A hit of `points` anger at `world`; `byPlayer` picks the player's look.
    void Show(const Vector3& world, int points, bool byPlayer);
    void LateUpdate() override;

    // Labels showing now (for tests).
    int showing() const;

private:
    struct Slot {
        Vector3 world{0.f};
        float age = 0;
        float size = kPlayerSize;
        Color color{1, 1, 1, 1};
        bool live = false;
    };
    void Place(int i);

    std::array<Slot, kMaxLabels> slots_{};
    int next_ = 0;
};
