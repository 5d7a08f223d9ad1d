#pragma once
// Keeps a run without a player from going on for ever. A thread ends the process with an error
// line when no frame has finished for `frameLimit` seconds of wall time (a hang inside a frame),
// or when a quit signal has not ended the run a second later. The loop itself asks
// GameTimeStalled after each frame: game time standing still (a popup nobody closes) for
// `stallLimit` seconds of frames is as stuck as a hang.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class Watchdog {
public:
    Watchdog(double frameLimitSeconds, double stallLimitSeconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // After every frame.
    void Beat();
    // After every frame, on the loop's thread: true once game time has not moved for the stall
    // limit of unscaled time.
    bool GameTimeStalled();

private:
    void Watch();

    double frameLimit_;
    double stallLimit_;
    double lastGameTime_ = -1;
    double stillSince_ = 0;  // unscaled time at which game time last moved
    std::atomic<unsigned long> beats_{0};
    std::atomic<double> beatGameTime_{0};  // for the thread's error line
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};
