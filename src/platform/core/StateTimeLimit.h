#pragma once
// Catches a state machine stuck in one state (a soft-lock). Each state gets, when it is entered,
// the longest it can legitimately last; Check, once a frame, reports a state that stays past that
// plus a margin, once, naming the machine, the state, the time in it and the run's seed. A compare
// a frame and nothing allocated until it reports, so it stays on in every build. Game time: a
// paused game does not count.
#include <cstdint>

class StateTimeLimit {
public:
    // Past the longest legitimate stay: frame steps, an agent's acceleration, crowding on the way.
    static constexpr double kMargin = 5.0;

    // `machine` and `state` must outlive the stay (literals). `id` numbers one of several
    // machines of a kind (a fighter); -1 for none.
    void Enter(const char* machine, int id, const char* state, double longestSeconds);
    // A state as long as the player likes (the fighter's free roaming): no limit until the next Enter.
    void Unlimited(const char* machine, int id, const char* state);
    // True on the frame it reports.
    bool Check();

    const char* state() const { return state_; }
    double timeIn() const;
    double limit() const { return limit_; }

    // Reports since the process started (or the last ProcessState::Reset); a headless run fails
    // with any.
    static int Reports();

private:
    const char* machine_ = "";
    const char* state_ = "";
    int id_ = -1;
    double since_ = 0;
    double limit_ = -1;  // negative: none
    bool reported_ = false;
};
