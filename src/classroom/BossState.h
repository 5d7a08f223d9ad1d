#pragma once
// The teacher's states. Other code compares them by number, so the values are fixed.
#include <cstdint>

enum class BossState : int32_t {
    Teaching = 0,                   // at the board, back to the class
    Looking = 1,                    // turned to the class, sweeping her gaze
    Finding = 2,                    // setting off to the last thrower's place (passes on to Moving)
    Chase = 3,                      // setting off to punish a caught thrower (passes on to Moving)
    Talking = 4,                    // never entered
    Moving = 5,                     // walking; what arrival does depends on the state before
    Attack = 6,                     // slapping the caught pupil
    LookingArroundAtPlayerPos = 7,  // standing at the thrower's place, scolding and looking round
    HitSpecial = 8,                 // panicking or vomiting after a special object
};

// "Teaching" ... "HitSpecial"; for test messages and logs.
const char* BossStateName(BossState state);
