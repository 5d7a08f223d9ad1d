#pragma once
// The per-state operations both halves of the teacher answer: the state machine schedules what
// comes next, the movement turns and walks her.
class IBossBehaviour {
public:
    virtual ~IBossBehaviour() = default;
    virtual void Teach() = 0;
    virtual void Looking() = 0;
    virtual void Finding() = 0;
    virtual void Chase() = 0;
    virtual void Move() = 0;
};
