#include "content/ShotSight.h"

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Ball.h"
#include "player/Player.h"
#include "player/Projection.h"

void ShotSight::Start() {
    if (Projection* p = projection.get())
        for (const Ref<SpriteRenderer>& dot : p->listCircle) arcSizes_.push_back(dot ? dot->size.x : 0.0f);
}

void ShotSight::LateUpdate() {
    const Player* p = player.get();
    Ball* ball = p ? p->currentBall.get() : nullptr;
    const bool shooting = ball && ball->IsStraght();
    if (shooting != line_) SizeDots(shooting);
    if (!shooting) return;
    const Transform* cam = Camera::mainTransform();
    if (!cam) return;

    const Vector3 eye = cam->position(), look = cam->forward();
    RaycastHit hit;
    float distance = kReach;
    if (Physics::Raycast(eye, look, hit, kReach)) distance = std::max(hit.distance(), kNearest);
    const Vector3 aim = eye + look * distance;

    // Turn the object so its muzzle (off its centre) looks at the aim: twice, as the first turn
    // moves the muzzle a little.
    Transform& t = ball->transform();
    const Transform* muzzle = ball->spawnBulletPos ? ball->spawnBulletPos.get() : &t;
    for (int i = 0; i < 2; ++i) {
        const Vector3 to = aim - muzzle->position();
        if (glm::dot(to, to) < 1e-6f) return;
        // The muzzle's own turn within the object, undone so that the muzzle itself looks at the aim.
        const Quaternion inner = glm::inverse(t.rotation()) * muzzle->rotation();
        t.rotation(quat::LookRotation(glm::normalize(to), cam->up()) * glm::inverse(inner));
    }
}

void ShotSight::SizeDots(bool line) {
    line_ = line;
    Projection* p = projection.get();
    if (!p) return;
    for (size_t i = 0; i < p->listCircle.size(); ++i)
        if (SpriteRenderer* dot = p->listCircle[i].get()) {
            const float s = line ? kLineDot : (i < arcSizes_.size() ? arcSizes_[i] : dot->size.x);
            dot->size = {s, s};
        }
}
