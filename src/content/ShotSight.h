#pragma once
// Lines a shooting object in the player's hand up with the view. The hand is low on the right, so
// a gun pointing along the view would fire past what the centre of the view rests on; its muzzle
// is turned to that point instead, and the preview line and the shot run from the muzzle to the
// aim. The preview's dots, sized to read along an arc across the room, would merge into a thick
// stick on the short line close to the eye: while a shooting object is held they shrink to a fine
// dotted line.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Player;
class Projection;

class ShotSight : public Component {
public:
    static constexpr float kLineDot = 0.006f;  // metres, every dot of the straight line
    static constexpr float kReach = 20.0f;     // the aim ray, as long as the preview's own check
    static constexpr float kNearest = 1.5f;    // a closer aim point would swing the gun round

    Ref<Player> player;
    Ref<Projection> projection;

    void Start() override;
    void LateUpdate() override;

private:
    void SizeDots(bool line);

    std::vector<float> arcSizes_;  // the dots' own sizes, kept for arcs
    bool line_ = false;
};
