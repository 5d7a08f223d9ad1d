/*
 * Each frame picks up whatever the classmates hold, then ages and retires the followed balls, and
 * lights the marker if one remains while the teacher is in Teaching. Follow runs before the sweep,
 * so a ball taken in hand counts in the same frame.
 */
#include "classroom/ClassmateWarning.h"

#include "classroom/BossBehaviour.h"
#include "classroom/Student.h"
#include "platform/core/Time.h"
#include "player/Ball.h"

void ClassmateWarning::Follow(Ball& ball, Student& thrower) {
    Watch* free = nullptr;
    for (Watch& w : watched_) {
        // A ball already followed keeps its slot and its flying time, though this is called each
        // frame it is held.
        if (w.ball.get() == &ball) return;
        if (!free && !w.ball) free = &w;
    }
    if (!free) return;  // the class is busier than ever: the marker is on anyway
    free->ball = &ball;
    free->thrower = &thrower;
    free->flying = 0;
}

void ClassmateWarning::Update() {
    for (const Ref<Student>& s : classmates)
        if (Student* pupil = s.get())
            if (Ball* held = pupil->currentBall.get()) Follow(*held, *pupil);

    const float dt = Time::deltaTime();
    incoming_ = false;
    for (Watch& w : watched_) {
        Ball* ball = w.ball.get();
        if (!ball) continue;
        Student* thrower = w.thrower.get();
        const bool held = thrower && thrower->currentBall.get() == ball;
        // Time in the hand does not count towards kFlightTime.
        if (!held) w.flying += dt;
        // Done once it has counted, gone back to its pool, changed hands or had its time.
        const bool done = ball->isHitted || !ball->gameObject().activeInHierarchy() ||
                          ball->owner.get() != thrower || w.flying > kFlightTime;
        if (done) {
            // An empty Watch frees the slot for Follow.
            w = Watch{};
            continue;
        }
        incoming_ = true;
    }
    const BossBehaviour* b = behaviour.get();
    ShowMarker(incoming_ && b && b->currentState == BossState::Teaching);
}

void ClassmateWarning::ShowMarker(bool show) {
    shown_ = show;
    // Touches the object only when its active state has to change.
    if (GameObject* m = marker.get(); m && m->activeSelf() != show) m->SetActive(show);
}

void ClassmateWarning::OnDisable() {
    ShowMarker(false);
}
