/*
 * Ping queues URLs under the mutex and one worker thread takes them out in order, fetching with
 * the mutex released so that callers never wait on the network.
 */
#include "platform/services/VastPinger.h"

#include "platform/core/Log.h"

VastPinger::VastPinger(HttpFetchOptions options) : options_(options) {
    // Sharing the flag with HttpFetch lets the destructor cancel a request as well as the loop.
    options_.cancel = stop_;
    worker_ = std::thread([this] { Run(); });
}

VastPinger::~VastPinger() {
    {
        // Setting the flag under the mutex keeps the worker from missing the wake-up between
        // testing its condition and going to sleep, which would hang the join.
        std::lock_guard lock(mutex_);
        *stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void VastPinger::Ping(std::string url) {
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= kMaxQueued) {
            Log::Warning("VAST: too many tracking URLs waiting; one was dropped");
            return;
        }
        queue_.push_back(std::move(url));
    }
    wake_.notify_one();
}

void VastPinger::Run() {
    for (;;) {
        std::string url;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return *stop_ || !queue_.empty(); });
            if (*stop_) return;
            url = std::move(queue_.front());
            queue_.pop_front();
        }
        const HttpFetchResult r = HttpFetch(url, options_);
        if (!r.ok && !*stop_) Log::Info("VAST: tracking URL " + url + " failed: " + r.error);
    }
}
