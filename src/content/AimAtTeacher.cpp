#include "content/AimAtTeacher.h"

void AimAtTeacher::LateUpdate() {
    const Transform* t = teacher.get();
    // Only a held object needs aiming; an empty hand is left to the clip.
    if (!t || transform().childCount() == 0) return;
    const Vector3 to = t->position() + Vector3(0, kChestHeight, 0) - transform().position();
    if (glm::dot(to, to) < 1e-6f) return;
    transform().rotation(quat::LookRotation(glm::normalize(to)));
}
