/*
 * Moves a configuration document from fetched text to a parsed one waiting in `fetched_`, and from
 * there to the active one that the getters read. FetchAsync answers from what it has, refuses, or
 * starts a fetch whose result comes back through MainThreadQueue to Finish. ActivateAsync makes
 * the waiting document current and saves it, and the constructor loads that copy at the next
 * start. The worker thread uses copies only, so the members are touched on the main thread and
 * need no lock.
 */
#include "platform/services/HttpRemoteConfig.h"

#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/KeyValueStore.h"

HttpRemoteConfig::HttpRemoteConfig(Options options) : options_(std::move(options)) {
    // Replaces any flag the caller set, so that the destructor can stop the fetch.
    options_.fetch.cancel = cancel_;
    const std::string kept = KeyValueStore::Current().GetString(options_.storeKey);
    if (!kept.empty()) {
        nlohmann::json doc = ParseDocument(kept, "the saved remote configuration");
        // ParseDocument gives an empty object for unusable text, so an empty one is not kept and
        // `active_` stays null.
        if (!doc.empty()) active_ = std::move(doc);
    }
}

HttpRemoteConfig::~HttpRemoteConfig() {
    *alive_ = false;
    cancel_->store(true);  // a fetch still waiting on its server ends now, not at its timeout
    if (worker_.joinable()) worker_.join();
}

bool HttpRemoteConfig::ReadDocument(const std::string& text, nlohmann::json& doc, std::string& why) {
    // Writing a value out (to keep it, or to name it in a warning) recurses once per level, so a
    // document nested thousands deep would overflow the stack there.
    bool tooDeep = false;
    // The callback watches the depth during parsing and drops values once the limit is passed; the
    // last argument makes bad syntax give a discarded value instead of an exception.
    doc = nlohmann::json::parse(
        text,
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
    if (tooDeep) {
        doc = nullptr;
        why = "the document is nested more than " + std::to_string(kMaxDepth) + " levels deep";
        return false;
    }
    if (doc.is_discarded() || !doc.is_object()) {
        doc = nullptr;
        why = "the document is not a JSON object";
        return false;
    }
    return true;
}

nlohmann::json HttpRemoteConfig::ParseDocument(const std::string& text, const std::string& source) {
    nlohmann::json doc;
    std::string why;
    if (!ReadDocument(text, doc, why)) {
        Log::Warning("Remote config: " + source + " is unusable (" + why + "); ignored");
        return nlohmann::json::object();
    }
    return doc;
}

void HttpRemoteConfig::FetchAsync(double maxCacheAgeSeconds, std::function<void(FetchTaskResult)> done) {
    const auto now = std::chrono::steady_clock::now();
    // Answers known at once also go through the queue, so `done` does not run inside FetchAsync.
    auto post = [](std::function<void(FetchTaskResult)> d, FetchTaskResult r) {
        if (d) MainThreadQueue::Post([d = std::move(d), r] { d(r); });
    };
    if (info_.lastFetchStatus == FetchStatus::Pending) {
        post(std::move(done), FetchTaskResult::Faulted);
        return;
    }
    // Age counts from the start of the last fetch: one begun 600 s ago satisfies a limit of 3600.
    // A limit of 0 is not satisfied and goes on to the throttle.
    if (everFetched_ && info_.lastFetchStatus == FetchStatus::Success &&
        now - lastFetchStart_ < std::chrono::duration<double>(maxCacheAgeSeconds)) {
        post(std::move(done), FetchTaskResult::Completed);  // what is in hand is young enough
        return;
    }
    // With an interval of 60 s and a fetch begun 20 s ago, throttledEndTime is 40 s from now.
    // `lastFetchStart_` stays as it is, so refused calls do not lengthen the wait.
    if (everFetched_ && now - lastFetchStart_ < options_.minFetchInterval) {
        info_.lastFetchStatus = FetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        info_.throttledEndTime = std::chrono::system_clock::now() +
                                 std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                     options_.minFetchInterval - (now - lastFetchStart_));
        post(std::move(done), FetchTaskResult::Faulted);
        return;
    }
    // Assigning a new thread over a joinable one would terminate the program.
    if (worker_.joinable()) worker_.join();  // the previous fetch has already reported
    everFetched_ = true;
    lastFetchStart_ = now;
    info_.lastFetchStatus = FetchStatus::Pending;
    if constexpr (!Threads::kAvailable) {
        // No worker here: the client's own asynchronous request reports through the queue.
        HttpFetchAsync(options_.url, options_.fetch,
                       [this, alive = alive_, done = std::move(done)](HttpFetchResult result) mutable {
                           if (*alive) Finish(std::move(result), std::move(done));
                       });
        return;
    }
    // The URL and options are copied, the latter sharing the cancel flag, and `this` is used only
    // on the main thread after the `alive` test.
    worker_ = std::thread([this, alive = alive_, url = options_.url, fetch = options_.fetch,
                           done = std::move(done)]() mutable {
        HttpFetchResult result = HttpFetch(url, fetch);
        MainThreadQueue::Post([this, alive, result = std::move(result), done = std::move(done)]() mutable {
            if (*alive) Finish(std::move(result), std::move(done));
        });
    });
}

// A failure leaves `fetched_` alone, so an earlier document can still be activated. `done` comes
// last, when the status is no longer Pending, so a FetchAsync made from inside it is not refused
// as pending.
void HttpRemoteConfig::Finish(HttpFetchResult result, std::function<void(FetchTaskResult)> done) {
    nlohmann::json doc;
    if (result.ok) result.ok = ReadDocument(result.body, doc, result.error);
    if (!result.ok) {
        Log::Warning("Remote config: fetch from " + options_.url + " failed: " + result.error);
        info_.lastFetchStatus = FetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        if (done) done(FetchTaskResult::Faulted);
        return;
    }
    fetched_ = std::move(doc);
    info_.lastFetchStatus = FetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    info_.fetchTime = std::chrono::system_clock::now();
    if (done) done(FetchTaskResult::Completed);
}

// `done` learns whether a new document was taken over; a second call with no fetch in between
// gives false and changes nothing. The change and the save happen now, and only the callback is
// queued.
void HttpRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    const bool fresh = !fetched_.is_null();
    if (fresh) {
        active_ = std::move(fetched_);
        fetched_ = nullptr;
        KeyValueStore::Current().SetString(options_.storeKey, active_.dump());
    }
    if (done) MainThreadQueue::Post([done = std::move(done), fresh] { done(fresh); });
}

// The pointer leads into `active_` and holds until the next activation. A key whose value is JSON
// null is found, so the getters warn about it, while a missing key is silent.
const nlohmann::json* HttpRemoteConfig::Find(std::string_view key) const {
    if (!active_.is_object()) return nullptr;
    auto it = active_.find(key);
    return it == active_.end() ? nullptr : &*it;
}

int64_t HttpRemoteConfig::GetLong(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return 0;
    // 7 passes; 7.0 is parsed as a floating-point number, so it logs a warning and reads as 0.
    if (v->is_number_integer()) return v->get<int64_t>();
    Log::Warning("Remote config: \"" + std::string(key) + "\" is not a whole number (" + v->dump() +
                 "); read as 0");
    return 0;
}

bool HttpRemoteConfig::GetBool(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    Log::Warning("Remote config: \"" + std::string(key) + "\" is not true or false (" + v->dump() +
                 "); read as false");
    return false;
}

std::string HttpRemoteConfig::GetString(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    Log::Warning("Remote config: \"" + std::string(key) + "\" is not a string (" + v->dump() +
                 "); read as empty");
    return {};
}
