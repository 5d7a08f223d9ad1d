/*
 * Remembers the base colours of the model's meshes, then repaints them from those as a timer runs
 * down after a hit. The pop-up points and the camera jolt are passed on to their own components
 * when present.
 */
#include "classroom/TeacherFeedback.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "player/CameraShake.h"
#include "screens/FloatingPoints.h"

void TeacherFeedback::Start() {
    Collect();
}

void TeacherFeedback::Collect() {
    // Set even when there is no model, so later hits do not search again.
    collected_ = true;
    painted_.clear();
    Transform* m = model.get();
    if (!m) return;
    found_.clear();
    m->gameObject().GetComponentsInChildren<MeshRenderer>(found_, true);
    painted_.reserve(found_.size());
    // Must run while no flash is on, or brightened colours would be stored as the base.
    for (MeshRenderer* r : found_) painted_.push_back({Ref<MeshRenderer>(r), r->color});
}

void TeacherFeedback::OnHit(int points, const Vector3& world, bool byPlayer) {
    // A hit may come before Start has run.
    if (!collected_) Collect();
    flashLeft_ = kFlashTime;
    Paint(1.f);
    if (FloatingPoints* f = floatingPoints.get()) f->Show(world, points, byPlayer);
}

void TeacherFeedback::OnSlap(bool onPlayer) {
    if (!onPlayer) return;
    if (CameraShake* s = punishShake.get()) s->Shake();
}

void TeacherFeedback::Update() {
    if (flashLeft_ <= 0) return;
    flashLeft_ = std::max(0.f, flashLeft_ - Time::deltaTime());
    // The last step paints level 0, which restores the base colours exactly.
    Paint(flashLevel());
}

void TeacherFeedback::OnDisable() {
    // No Update follows to finish the fade.
    if (flashLeft_ > 0) Paint(0);
    flashLeft_ = 0;
}

void TeacherFeedback::Paint(float level) {
    // Eased out: bright at once, then settling back.
    const float k = kFlashGain * level * level;
    // Works from the base, so repeated hits do not add up. At level 1 red is multiplied by 2.17;
    // at level 0.5, k is 0.225 and red gets about 1.29.
    for (const Painted& p : painted_) {
        MeshRenderer* r = p.renderer.get();
        if (!r) continue;
        r->color = Color(p.base.r * (1.f + 1.3f * k), p.base.g * (1.f + 0.8f * k),
                         p.base.b * (1.f + 0.7f * k), p.base.a);
    }
}
