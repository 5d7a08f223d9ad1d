#pragma once
// SIGTERM and SIGINT ask the game to quit. The handler only notes the signal; the loop sees it
// between frames and shuts down in order, so the saved settings and the log are closed as on any
// other quit. A second signal ends the process at once, in case the first one went unheard.
namespace QuitSignal {
// Call before SDL starts: SDL then leaves the two signals to us.
void Install();
// The signal that asked to quit, or 0.
int Received();
// The signal's name for a log line ("SIGTERM").
const char* Name(int signal);
}  // namespace QuitSignal
