/*
 * Times a state machine's stay in one state on the game clock and logs one error when it outlasts
 * its limit, counting reports in per-process state.
 */
#include "platform/core/StateTimeLimit.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {
struct Overstays {
    int reports = 0;
};
}  // namespace

void StateTimeLimit::Enter(const char* machine, int id, const char* state, double longestSeconds) {
    machine_ = machine;
    id_ = id;
    state_ = state;
    since_ = Time::time();
    // A zero or negative stay still gets the margin: 3 gives a limit of 8, and 0 or -2 gives 5.
    limit_ = (longestSeconds > 0 ? longestSeconds : 0) + kMargin;
    reported_ = false;
}

void StateTimeLimit::Unlimited(const char* machine, int id, const char* state) {
    Enter(machine, id, state, 0);
    // Must follow Enter, which has just set the limit to the bare margin; Check skips a negative
    // limit.
    limit_ = -1;
}

double StateTimeLimit::timeIn() const {
    return Time::time() - since_;
}

bool StateTimeLimit::Check() {
    if (reported_ || limit_ < 0 || timeIn() <= limit_) return false;
    reported_ = true;
    ++ProcessState::Part<Overstays>().reports;
    char who[64];
    if (id_ >= 0)
        std::snprintf(who, sizeof who, "%s %d", machine_, id_);
    else
        std::snprintf(who, sizeof who, "%s", machine_);
    char line[256];
    // The margin is taken off again so that the message shows the stay given to Enter.
    std::snprintf(line, sizeof line,
                  "soft-lock: %s has stayed in %s for %.1f s of game time (longest legitimate stay %.1f s, "
                  "plus %.0f s margin); seed %u",
                  who, state_, timeIn(), limit_ - kMargin, kMargin, Random::Seed());
    Log::Error(line);
    return true;
}

int StateTimeLimit::Reports() {
    return ProcessState::Part<Overstays>().reports;
}
