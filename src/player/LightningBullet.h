#pragma once
// The electric gun's shot: explodes where it strikes and is gone a second later.
#include "platform/core/GameObject.h"
#include "player/Bullet.h"

class LightningBullet : public Bullet {
public:
    Ref<GameObject> explosionFx;

    void Hit() override;

private:
    Routine IEReturnAfterHit();
};
