/*
 * Plays the boss fight by itself in an endless coroutine. Each round picks the nearest free
 * object, moves the player beside it, grabs it, moves to a throwing spot, sweeps the aim upwards
 * and throws. The frames waited between steps let the rest of the game react to the new position
 * and view before the next step relies on them.
 */
#include "content/FightAutoPlayer.h"

#include <cmath>
#include <vector>

#include "bossfight/BF1Boss.h"
#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1HoldObject.h"
#include "bossfight/BF1Player.h"
#include "bossfight/DropObject.h"
#include "platform/core/Engine.h"
#include "player/PlayerCam.h"
#include "player/Projection.h"

void FightAutoPlayer::Start() {
    StartCoroutine(IEPlay());
}

// Returns null when nothing is free. Needs `player` to be set, which IEPlay checks before calling.
DropObject* FightAutoPlayer::NearestFreeObject() const {
    std::vector<DropObject*> all;
    Engine::Get().FindObjectsOfType<DropObject>(all);
    DropObject* best = nullptr;
    float bestDistance = 1e9f;
    for (DropObject* d : all) {
        // Skips objects already in use, by the player or otherwise.
        if (d->InUse || d->usedByPlayer) continue;
        const Vector3 p = d->transform().position();
        if (p.z > 1.3f) continue;  // under the boss
        const float distance = glm::distance(p, player->transform().position());
        if (distance < bestDistance) bestDistance = distance, best = d;
    }
    return best;
}

// Turns the camera towards a world point, then has PlayerCam take over that rotation through
// ApplyCurrentRotation.
void FightAutoPlayer::LookAt(const Vector3& point, float extraPitch) {
    PlayerCam* cam = player ? player->GetComponent<PlayerCam>() : nullptr;
    if (!cam || !cam->camFPS) return;
    const Vector3 d = point - cam->camFPS->transform().position();
    // Yaw is measured from +z towards +x: an offset of (1, 0, 1) gives 45 degrees.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z))) + extraPitch;
    // Pitch is positive upwards here, while a positive turn about x looks down, hence the minus
    // sign.
    cam->camFPS->transform().rotation(quat::Euler(-pitch, yaw, 0));
    cam->ApplyCurrentRotation();
}

Routine FightAutoPlayer::IEPlay() {
    for (;;) {
        co_await WaitForSeconds(0.3f);
        BF1Player* p = player.get();
        BF1Boss* boss = BF1GameManager::Instance().boss.get();
        // Every early way out of a round leads back to the wait at the top, so the loop never
        // spins within one frame.
        if (!p || !boss || !p->CanControl() || !p->holdObject || p->holdObject->Busy) continue;
        DropObject* object = NearestFreeObject();
        if (!object) continue;
        const Vector3 at = object->transform().position();
        // Stands one unit short of the object on z, on the floor: an object at (2, 0.5, 0) puts
        // the player at (2, 0, -1).
        p->transform().position(Vector3(at.x, 0, at.z - 1.0f));
        co_await NextFrame();
        LookAt(object->transform().position());
        co_await NextFrame();
        co_await NextFrame();
        p->Grab();
        // Hands still empty mean the grab missed, so the round starts again.
        if (!p->holdObject->Busy) continue;
        p->transform().position(Vector3(boss->transform().position().x + 0.6f, 0, -0.4f));
        co_await NextFrame();
        // Raises the aim one degree a frame, from 12 below level to 44 above. LookAt supplies the
        // yaw and the sweep replaces its pitch. If the arc is never on target, the throw still
        // happens at the last angle.
        for (float pitch = -12; pitch < 45; pitch += 1) {
            LookAt(boss->transform().position() + Vector3(0, 1.2f, 0), 0);
            PlayerCam* cam = p->GetComponent<PlayerCam>();
            const Vector3 e = cam->camFPS->transform().eulerAngles();
            cam->camFPS->transform().rotation(quat::Euler(-pitch, e.y, 0));
            cam->ApplyCurrentRotation();
            co_await NextFrame();
            if (p->_projection && p->_projection->onTarget()) break;
        }
        co_await WaitForSeconds(carryTime);
        p->Throw();
        co_await WaitForSeconds(0.6f);
    }
}
