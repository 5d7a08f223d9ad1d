#include "player/Diaper.h"

#include "classroom/Boss.h"
#include "classroom/Student.h"
#include "player/Effects.h"

void Diaper::DoSpecialAction() {
    if (Student* holder = owner.get()) {
        Effects::Play(holder->poisonEffect);
        // No coins for a diaper: the teacher only takes it as a hit.
        if (Boss* teacher = holder->boss.get()) teacher->OnHitBall(this);
    }
    ReturnToPool();
}
