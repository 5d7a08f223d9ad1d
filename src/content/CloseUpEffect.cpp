#include "content/CloseUpEffect.h"

#include "platform/render/Camera.h"

void CloseUpEffect::LateUpdate() {
    // Held, thrown and pooled objects change parents; between changes there is nothing to do.
    Transform* parent = transform().parent();
    if (known_ && parent == parent_) return;
    parent_ = parent;
    Apply(InCameraHand());
}

bool CloseUpEffect::InCameraHand() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Camera>()) return true;
    return false;
}

void CloseUpEffect::Apply(bool closeUp) {
    ParticleSystem* p = effect.get();
    if (!p) return;
    if (!known_) farSize_ = p->startSize;
    const bool changed = !known_ || closeUp != closeUp_;
    known_ = true;
    closeUp_ = closeUp;
    if (!changed) return;
    const float k = closeUp ? kScale : 1.0f;
    p->transform().localScale(Vector3(k));
    p->startSize = MinMax(farSize_.min * k, farSize_.max * k);
    // Dots of the other size would linger for their whole life: start the swarm afresh.
    if (p->isPlaying()) {
        p->Clear();
        p->Play();
    }
}
