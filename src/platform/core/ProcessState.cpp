/*
 * Returns process-wide state to its start values between engines: the modules named here first,
 * then the registered hooks in the order they were added.
 */
#include "platform/core/ProcessState.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace {
// Filled while the process starts (each module's initializer), before anything can reset.
std::vector<void (*)()>& Hooks() {
    // Built at first use, so initializers can register in whatever order they run.
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

bool ProcessState::OnReset(void (*reset)()) {
    Hooks().push_back(reset);
    return true;
}

void ProcessState::Reset() {
    if (Engine::Exists()) {
        Log::Error("ProcessState::Reset while an engine runs; nothing was reset");
        return;
    }
    Time::Reset();
    Random::ResetState();
    // Ends routines while the log is still open, as destroying frames runs their locals'
    // destructors.
    RoutineScheduler::Shutdown();
    Log::CloseFile();
    Log::SetConsole(true);
    Log::SetFileLimit(Log::kDefaultFileLimit);
    for (auto* reset : Hooks()) reset();
}
