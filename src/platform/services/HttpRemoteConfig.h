#pragma once
// Remote configuration fetched with HttpFetch (http, https or file URLs) on a worker thread, or
// with HttpFetchAsync where there are no threads. The
// document is a JSON object of key to value. The last activated document is kept in the saved
// settings under `storeKey` and answers reads from the next start on, until a newer one is
// activated; a fetch that fails leaves it in place. Fetches closer together than
// `minFetchInterval` are throttled.
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/services/HttpFetch.h"
#include "platform/services/RemoteConfig.h"

class HttpRemoteConfig final : public RemoteConfig {
public:
    struct Options {
        std::string url;
        std::string storeKey = "RemoteConfig.LastGood";
        HttpFetchOptions fetch{};
        std::chrono::seconds minFetchInterval{60};
    };
    explicit HttpRemoteConfig(Options options);
    ~HttpRemoteConfig() override;

    void FetchAsync(double maxCacheAgeSeconds, std::function<void(FetchTaskResult)> done) override;
    const RemoteConfigInfo& info() const override { return info_; }
    void ActivateAsync(std::function<void(bool)> done) override;
    bool hasActiveValues() const override { return active_.is_object(); }
    int64_t GetLong(std::string_view key) const override;
    bool GetBool(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;

    // A document nested deeper than this is refused.
    static constexpr int kMaxDepth = 64;
    // Reads a document; an empty object for text that is not a JSON object or is nested too deep
    // (with a log line).
    static nlohmann::json ParseDocument(const std::string& text, const std::string& source);

private:
    // False, with the reason, for text that ParseDocument would refuse.
    static bool ReadDocument(const std::string& text, nlohmann::json& doc, std::string& why);
    void Finish(HttpFetchResult result, std::function<void(FetchTaskResult)> done);
    const nlohmann::json* Find(std::string_view key) const;

    Options options_;
    RemoteConfigInfo info_;
    nlohmann::json fetched_;  // null until a fetch succeeds
    nlohmann::json active_;   // null until something is activated or kept from before
    std::chrono::steady_clock::time_point lastFetchStart_{};
    bool everFetched_ = false;
    std::thread worker_;
    // Lets a worker that ends after this object learn that nobody is listening.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
};
