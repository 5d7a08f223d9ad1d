#pragma once
// Sends the tracking URLs of VAST ads (impressions, events, clicks, errors) in the order they are
// handed in, one at a time on a worker thread of its own. Fire and forget: an answer is not
// read, a failure is logged and not retried. Stopping drops what is still queued.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/HttpFetch.h"

class VastPinger {
public:
    explicit VastPinger(HttpFetchOptions options = Defaults());
    ~VastPinger();
    VastPinger(const VastPinger&) = delete;
    VastPinger& operator=(const VastPinger&) = delete;

    // Any thread. At most kMaxQueued wait; more are dropped with a log line.
    void Ping(std::string url);
    static constexpr size_t kMaxQueued = 256;

    static HttpFetchOptions Defaults() {
        HttpFetchOptions o;
        o.connectTimeoutMs = 2000;
        o.timeoutMs = 3000;
        o.maxBytes = 16 * 1024;
        return o;
    }

private:
    void Run();

    HttpFetchOptions options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    std::thread worker_;
};
