/*
 * Two sides work here. The loop's thread calls Beat, which publishes a frame count, and the
 * watching thread compares that count with the last one it saw, timing the gap on a steady clock
 * that game time cannot stop. GameTimeStalled belongs to the loop's thread alone, as its fields
 * have no lock, and it only reports; the caller decides what follows.
 */
#include "app/Watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/QuitSignal.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/core/Time.h"

namespace {
using Clock = std::chrono::steady_clock;
// Long enough for the slowest legitimate shutdown (a sanitizer build closing a scene).
constexpr double kQuitGrace = 1.0;
}  // namespace

Watchdog::Watchdog(double frameLimitSeconds, double stallLimitSeconds)
    : frameLimit_(frameLimitSeconds), stallLimit_(stallLimitSeconds) {
    // Without threads (the browser) only the game-time check is left; the page has its own.
    if constexpr (Threads::kAvailable) thread_ = std::thread([this] { Watch(); });
}

// The flag is set under the mutex so the thread cannot miss the wake-up between testing it and
// going to sleep. Without a thread there is nothing to join.
Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// The time is stored before the count is released, so a thread that sees the new count also sees a
// time at least as recent.
void Watchdog::Beat() {
    beatGameTime_.store(Time::time(), std::memory_order_relaxed);
    beats_.fetch_add(1, std::memory_order_release);
}

// lastGameTime_ starts at -1, so the first call counts as movement and starts the clock. With a
// limit of 30, time that last moved at unscaled 12 is reported from 42 on.
bool Watchdog::GameTimeStalled() {
    const double now = Time::time();
    if (now != lastGameTime_) {
        lastGameTime_ = now;
        stillSince_ = Time::unscaledTime();
        return false;
    }
    return Time::unscaledTime() - stillSince_ >= stallLimit_;
}

void Watchdog::Watch() {
    unsigned long lastBeats = beats_.load();
    // Counting starts with the thread, so a first frame that never finishes also runs into the
    // limit.
    Clock::time_point lastBeatAt = Clock::now();
    Clock::time_point signalSeenAt{};
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; })) {
        const Clock::time_point now = Clock::now();
        const unsigned long beats = beats_.load(std::memory_order_acquire);
        if (beats != lastBeats) {
            lastBeats = beats;
            lastBeatAt = now;
        }
        if (const int signal = QuitSignal::Received()) {
            // A zero time point means no signal seen yet; the grace period runs from the first
            // poll that notices one.
            if (signalSeenAt == Clock::time_point{}) signalSeenAt = now;
            if (std::chrono::duration<double>(now - signalSeenAt).count() >= kQuitGrace) {
                Log::Error(std::string("prankgame: still running a second after ") +
                           QuitSignal::Name(signal) + "; ending now");
                std::_Exit(1);
            }
        }
        const double sinceBeat = std::chrono::duration<double>(now - lastBeatAt).count();
        if (sinceBeat >= frameLimit_) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "prankgame: watchdog: no frame has finished for %.0f s (game time %.2f s); the "
                          "game is stuck, ending the run",
                          sinceBeat, beatGameTime_.load(std::memory_order_relaxed));
            Log::Error(text);
            // _Exit runs no destructors or exit handlers, which could block on the stuck thread.
            // Code 3 tells a hang from the 1 of an unheeded signal.
            std::_Exit(3);
        }
    }
}
