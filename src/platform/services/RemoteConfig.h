#pragma once
// The remote configuration service: fetch a document of values, activate it, read values by key.
// Completions run on the main thread (through MainThreadQueue). A value that is absent, or of
// another type than asked for, reads as 0, false or the empty string; a wrong type also logs a
// warning naming the key.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
enum class FetchTaskResult { Completed, Faulted, Canceled };

struct RemoteConfigInfo {
    FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};  // of the last successful fetch
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Fetches unless the values in hand are younger than maxCacheAgeSeconds (0: always asks).
    virtual void FetchAsync(double maxCacheAgeSeconds, std::function<void(FetchTaskResult)> done) = 0;
    virtual const RemoteConfigInfo& info() const = 0;
    // Makes the fetched values the ones read; done(true) when something new was activated.
    virtual void ActivateAsync(std::function<void(bool)> done) = 0;
    // True when reads answer from a document (fetched and activated now, or kept from a run
    // before); false when every read gives the type's zero.
    virtual bool hasActiveValues() const = 0;

    virtual int64_t GetLong(std::string_view key) const = 0;
    virtual bool GetBool(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;

    // The process-wide service; until Install it is one that has nothing to fetch.
    static RemoteConfig& Current();
    static void Install(std::unique_ptr<RemoteConfig> service);
};

// Formats a time point as the platform's default local date-and-time text.
std::string FormatDateTime(std::chrono::system_clock::time_point t);
