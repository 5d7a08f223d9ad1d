/*
 * Holds the process-wide configuration service and a fallback for when none is installed. Current
 * creates the fallback on demand, and Install replaces whatever is in the slot. The fallback posts
 * its failures to MainThreadQueue, so done does not run inside the call that was given it.
 */
#include "platform/services/RemoteConfig.h"

#include <ctime>

#include "platform/services/MainThreadQueue.h"

namespace {
// No source: every fetch fails at once, reads give zeros.
class NoRemoteConfig final : public RemoteConfig {
public:
    void FetchAsync(double, std::function<void(FetchTaskResult)> done) override {
        info_.lastFetchStatus = FetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        if (done) MainThreadQueue::Post([done = std::move(done)] { done(FetchTaskResult::Faulted); });
    }
    const RemoteConfigInfo& info() const override { return info_; }
    void ActivateAsync(std::function<void(bool)> done) override {
        if (done) MainThreadQueue::Post([done = std::move(done)] { done(false); });
    }
    bool hasActiveValues() const override { return false; }
    int64_t GetLong(std::string_view) const override { return 0; }
    bool GetBool(std::string_view) const override { return false; }
    std::string GetString(std::string_view) const override { return {}; }

private:
    RemoteConfigInfo info_;
};

std::unique_ptr<RemoteConfig>& Slot() {
    static std::unique_ptr<RemoteConfig> slot;
    return slot;
}
}  // namespace

RemoteConfig& RemoteConfig::Current() {
    if (!Slot()) Slot() = std::make_unique<NoRemoteConfig>();
    return *Slot();
}

// The old service is destroyed on return, after the new one is in the slot, so a destructor that
// calls Current() gets the new one. Installing null makes the next Current() create the fallback.
void RemoteConfig::Install(std::unique_ptr<RemoteConfig> service) {
    std::unique_ptr<RemoteConfig> old = std::move(Slot());
    Slot() = std::move(service);
}

// The text follows the process's C locale and time zone, so one instant can read differently on
// two machines.
std::string FormatDateTime(std::chrono::system_clock::time_point t) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tmv{};
    localtime_r(&secs, &tmv);
    char buf[64];
    std::strftime(buf, sizeof buf, "%c", &tmv);
    return buf;
}
