/*
 * Keeps the last SIGTERM or SIGINT in one flag, written by the handler and polled through
 * Received; Install clears it first.
 */
#include "app/QuitSignal.h"

#include <csignal>

namespace {
// A handler may write this type without tearing, and volatile makes Received read it afresh.
volatile std::sig_atomic_t g_received = 0;

void OnSignal(int signal) {
    g_received = signal;
}
}  // namespace

void QuitSignal::Install() {
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the second signal gets the default action and ends the process.
    action.sa_flags = SA_RESETHAND;
    // The reset works for each signal on its own.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int QuitSignal::Received() {
    return g_received;
}

const char* QuitSignal::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        default:
            return "a signal";
    }
}
