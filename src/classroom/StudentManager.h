#pragma once
// The classmates' one-second clock: every 5 s a class sit-down or a prank on the teacher, every
// 7 s a laugh.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Boss;
class Player;
class Student;

class StudentManager : public Component {
public:
    Ref<Boss> boss;
    Ref<Player> player;
    std::vector<Ref<Student>> listStudent;  // the classmates, set in the scene
    Coroutine corRandomPrank;
    int timeCount = 0;  // seconds counted

    void Start() override;
    void EveryOneSitDown();
    // A random classmate throws: its clip's events run its SpawnItem and ThrowBall.
    void Prank();

private:
    Routine IERandomPrank();
    void Tick();
};
