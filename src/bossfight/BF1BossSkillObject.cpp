/*
 * Switches the club's collider on or off and passes each touch on an object tagged Student to that
 * fighter's Hit().
 */
#include "bossfight/BF1BossSkillObject.h"

#include "bossfight/BF1Student.h"
#include "platform/physics/Collider.h"

void BF1BossSkillObject::SetEnableCollider(bool enable) {
    if (Collider* c = thisCollider.get()) c->enabled(enable);
}

void BF1BossSkillObject::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (!go.CompareTag("Student")) return;
    if (BF1Student* fighter = go.GetComponent<BF1Student>()) fighter->Hit();
}
