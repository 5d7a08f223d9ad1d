/*
 * Compares currentPoint with its value at the previous call and, on a rise, triggers the laugh
 * animation on randomly drawn classmates.
 */
#include "content/ClassReactions.h"

#include "classroom/BossAnimation.h"
#include "classroom/GameManager.h"
#include "classroom/Student.h"
#include "content/CharacterClips.h"
#include "platform/core/Random.h"

void ClassReactions::Update() {
    const GameManager* gm = GameManager::Existing();
    if (!gm) return;
    const int point = gm->currentPoint;
    // The initial -1 makes the first reading a baseline only.
    const bool rose = lastPoint_ >= 0 && point > lastPoint_;
    lastPoint_ = point;
    if (!rose || classmates.empty()) return;
    for (int i = 0; i < kLaughers; ++i) {
        // Draws are independent, so both may pick one pupil.
        Student* s =
            classmates[static_cast<size_t>(Random::Range(0, static_cast<int>(classmates.size())))].get();
        BossAnimation* anim = s ? s->thisAnimation.get() : nullptr;
        if (Animator* a = anim ? anim->animator() : nullptr) a->SetTrigger(CharacterClips::kLaugh);
    }
}
