#include "player/LightningBullet.h"

#include "player/Effects.h"

void LightningBullet::Hit() {
    Bullet::Hit();
    Effects::Play(explosionFx);
    StopAllCoroutines();  // the 15-second return gives way to the short one
    StartCoroutine(IEReturnAfterHit());
}

Routine LightningBullet::IEReturnAfterHit() {
    co_await WaitForSeconds(1);
    Freeze();
    ReturnToPool();
}
