#pragma once
// The "!" over the teacher while a classmate's prank is on its way to her back: from the moment
// the object is in the classmate's hand until it strikes, misses or is put away. A hit from it
// would turn her round, so the player sees it coming and can hold the throw. Shown only while
// she teaches with her back turned; changes nothing of the classmates' or her rules.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Ball;
class BossBehaviour;
class Student;

class ClassmateWarning : public Component {
public:
    static constexpr int kWatched = 8;          // pranks followed at once
    static constexpr float kFlightTime = 1.5f;  // a throw that has not struck by then has missed

    Ref<BossBehaviour> behaviour;
    std::vector<Ref<Student>> classmates;  // the player's pupil is never one of them
    Ref<GameObject> marker;                // the HUD's "!" (a HeadMarker), inactive at rest

    void Update() override;
    void OnDisable() override;

    // A classmate's prank is on its way (whatever her state).
    bool incoming() const { return incoming_; }
    bool shown() const { return shown_; }

private:
    struct Watch {
        Ref<Ball> ball;
        Ref<Student> thrower;
        float flying = 0;  // seconds since it left the hand
    };
    void Follow(Ball& ball, Student& thrower);
    void ShowMarker(bool show);

    std::array<Watch, kWatched> watched_{};
    bool incoming_ = false;
    bool shown_ = false;
};
