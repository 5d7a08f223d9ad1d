/*
 * Maps a state to its enumerator's spelling, returned as a string literal that callers must not
 * free.
 */
#include "classroom/BossState.h"

const char* BossStateName(BossState state) {
    switch (state) {
        case BossState::Teaching:
            return "Teaching";
        case BossState::Looking:
            return "Looking";
        case BossState::Finding:
            return "Finding";
        case BossState::Chase:
            return "Chase";
        case BossState::Talking:
            return "Talking";
        case BossState::Moving:
            return "Moving";
        case BossState::Attack:
            return "Attack";
        case BossState::LookingArroundAtPlayerPos:
            return "LookingArroundAtPlayerPos";
        case BossState::HitSpecial:
            return "HitSpecial";
    }
    // Reached only by a number cast to BossState that matches no enumerator, such as 9.
    return "Unknown";
}
