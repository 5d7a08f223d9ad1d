#pragma once
// The analytics service: events by name, optionally with an ordered list of named string or number
// parameters.
//
// Collection rule: while collection is off, LogEvent records nothing (events are dropped, not
// queued). RecordingAnalytics starts with collection on, so tests see every event. The game's file
// backend, JsonLinesAnalytics, starts with it off: the program runs CheckDependencies at start-up
// and turns collection on when the check completes, whatever its outcome. That call is the only place
// the game switches collection.
//
// Threads: LogEvent, CheckDependencies and Install belong to the main thread.
// SetAnalyticsCollectionEnabled, collectionEnabled and Current may be called from any thread (the
// dependency check's callback runs on a worker thread and enables collection from there).
#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct AnalyticsParam {
    AnalyticsParam(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParam(std::string n, const char* v) : name(std::move(n)), value(std::string(v ? v : "")) {}
    AnalyticsParam(std::string n, double v) : name(std::move(n)), value(v) {}

    std::string name;
    std::variant<std::string, double> value;
};

class Analytics {
public:
    virtual ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params);

    void SetAnalyticsCollectionEnabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }
    bool collectionEnabled() const { return enabled_.load(std::memory_order_relaxed); }

    // Checks on a worker thread that the service can record (on desktop: that its data directory
    // is writable) and then calls done(available) ON THAT WORKER THREAD. done may switch collection
    // and write a log line; anything touching the game must be handed to the main thread. done must
    // not outlive what it captures: the service joins the worker before it is destroyed, and a
    // second call first waits for the previous check.
    void CheckDependencies(std::function<void(bool available)> done);

    // The process-wide service. Until Install is called it is an in-memory recorder.
    static Analytics& Current();
    // Replaces the current service (nullptr: back to the in-memory recorder). The old one is
    // destroyed after the swap, waiting for its pending dependency check.
    static void Install(std::unique_ptr<Analytics> service);

protected:
    // dependencyDirectory: the directory the dependency check verifies; empty means nothing to check.
    Analytics(bool collectionEnabled, std::string dependencyDirectory);

    // Called for each event while collection is on. Main thread.
    virtual void Record(std::string_view name, std::span<const AnalyticsParam> params) = 0;

    // Each final backend calls this first in its destructor, so a done callback still running sees
    // a whole object.
    void JoinWorker();

private:
    std::atomic<bool> enabled_;
    std::string dependencyDirectory_;
    std::thread worker_;
};
