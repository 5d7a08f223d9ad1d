#include "player/FireBox.h"

#include "classroom/Boss.h"
#include "platform/physics/Physics.h"
#include "platform/services/Analytics.h"
#include "player/Effects.h"
#include "player/IFlameTarget.h"
#include "platform/render/Camera.h"
#include "player/Player.h"
#include "screens/FlyMoney.h"
#include "shell/Prefs.h"

void FireBox::DoSpecialAction() {
    doing = true;
    Effects::Play(flameEffect);
    StartCoroutine(IEReturnToPool());
}

void FireBox::Update() {
    if (!doing) return;
    const Transform& muzzle = spawnBulletPos ? *spawnBulletPos : transform();
    if (!Physics::Raycast(muzzle.position(), muzzle.forward(), hit, 2.0f)) return;
    Transform* struck = hit.transform();
    if (!struck || !struck->gameObject().CompareTag("Boss")) return;
    if (isHitted) return;
    if (Boss* teacher = struck->gameObject().GetComponent<Boss>()) {
        teacher->OnHitBall(this);
        // She sets isHitted when she takes the hit. While she is immune she drops it, and the flame
        // may still score once she is not (as a thrown ball would).
        if (!isHitted) return;
        // Classmates' hits pay no coins; only the player's own do.
        if (dynamic_cast<Player*>(owner.get())) {
            const int coins = money;
            FlyMoney::Instance().DoFlyMoney(
                Camera::MainWorldToScreenPoint(hit.point()), coins,
                [coins] { Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + coins); }, true);
        }
        return;
    }
    if (IFlameTarget* target = struck->gameObject().GetComponent<IFlameTarget>()) {
        target->BeAttacked();
        isHitted = true;
        const int coins = money;
        FlyMoney::Instance().DoFlyMoney(
            Camera::MainWorldToScreenPoint(hit.point()), coins,
            [coins] { Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + coins); }, true);
        return;
    }
    // Any other object tagged "Boss" uses the flame up without scoring.
    isHitted = true;
}

Routine FireBox::IEReturnToPool() {
    co_await WaitForSeconds(5);
    if (!isHitted) Analytics::Current().LogEvent("THROW_SHOOT_MISS");
    isHitted = false;
    doing = false;
    Effects::Stop(flameEffect);
    ReturnToPool();
}
