/*
 * Routes analytics events to one process-wide service and runs its dependency check off the
 * calling thread. LogEvent filters events and hands the rest to the backend's Record. Install
 * swaps the service through an atomic pointer that Current reads, with an in-memory recorder
 * answering when none is installed. Each service owns at most one worker thread, which is joined
 * before another check starts and before the service goes away.
 */
#include "platform/services/Analytics.h"

#include <exception>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Threads.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/store/DataDirectory.h"

namespace {
struct Installed {
    // Current() may be read from the dependency check's worker thread, hence the atomic pointer.
    std::atomic<Analytics*> current{nullptr};
    // Owns the object that current points to; Install changes the two together.
    std::unique_ptr<Analytics> installed;
    RecordingAnalytics recorder;  // answers while none is installed
};
Installed& I() { return ProcessState::Part<Installed>(); }

Analytics& DefaultService() { return I().recorder; }
}  // namespace

Analytics::Analytics(bool collectionEnabled, std::string dependencyDirectory)
    : enabled_(collectionEnabled), dependencyDirectory_(std::move(dependencyDirectory)) {}

Analytics::~Analytics() {
    // Destroying a std::thread that is still joinable ends the process. After an earlier join this
    // does nothing.
    JoinWorker();
}

void Analytics::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void Analytics::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void Analytics::LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
    // Tested before the name, so a nameless event logged while collection is off gives no warning.
    if (!collectionEnabled()) return;
    if (name.empty()) {
        Log::Warning("Analytics event without a name ignored");
        return;
    }
    Record(name, params);
}

void Analytics::CheckDependencies(std::function<void(bool available)> done) {
    // Assigning to a joinable std::thread would terminate the process, so the previous check has
    // to finish first.
    JoinWorker();
    // The worker gets copies only: it never touches this object itself.
    auto check = [dir = dependencyDirectory_, done = std::move(done)] {
        const bool available = dir.empty() || DataDirectory::IsWritable(dir);
        if (!done) return;
        // An exception leaving a thread's function would terminate the process, so whatever done
        // throws ends here as a log line.
        try {
            done(available);
        } catch (const std::exception& e) {
            Log::Error(std::string("Analytics dependency callback failed: ") + e.what());
        } catch (...) {
            Log::Error("Analytics dependency callback failed");
        }
    };
    if (!Threads::kAvailable) {
        check();  // no threads in this build: the check is quick, do it here
        return;
    }
    try {
        // Passes a copy of check, which leaves the original usable in the handler below if the
        // thread cannot start.
        worker_ = std::thread(check);
    } catch (const std::system_error& e) {
        Log::Warning(std::string("Analytics: no thread for the dependency check (") + e.what() +
                     "); checking on this one");
        check();
    }
}

Analytics& Analytics::Current() {
    // Acquire pairs with the release store in Install, so a thread that sees the new pointer also
    // sees the fully built service.
    Analytics* current = I().current.load(std::memory_order_acquire);
    return current ? *current : DefaultService();
}

void Analytics::Install(std::unique_ptr<Analytics> service) {
    Installed& i = I();
    std::unique_ptr<Analytics> old = std::move(i.installed);
    i.installed = std::move(service);
    i.current.store(i.installed.get(), std::memory_order_release);
    // Comes after the store because destroying the old service may wait for its worker, whose
    // callback may call Current() and then gets the new service.
    old.reset();
}
