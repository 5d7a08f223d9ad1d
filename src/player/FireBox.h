#pragma once
// Burns for 5 s in its holder's hand; its short flame ray scores once on the teacher (or the boss).
#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"
#include "player/Ball.h"

class FireBox : public Ball {
public:
    Ref<GameObject> flameEffect;  // played while burning
    RaycastHit hit;               // latest flame ray
    bool doing = false;           // the flame is on

    void DoSpecialAction() override;
    void Update() override;

protected:
    // 5 s of flame, "THROW_SHOOT_MISS" when nothing was reached, then back to the pool.
    Routine IEReturnToPool() override;
};
