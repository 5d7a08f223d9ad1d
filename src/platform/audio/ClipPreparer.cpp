#include "platform/audio/ClipPreparer.h"

#include <algorithm>
#include <string>
#include <system_error>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/Threads.h"

namespace {
// Room for a whole sound bank, so neither Prepare() nor Request() grow the queue in play.
constexpr std::size_t kReservedClips = 128;
}  // namespace

ClipPreparer::ClipPreparer(unsigned workers, bool background)
    : maxWorkers_(std::max(workers, 1u)), background_(background) {
    queue_.reserve(kReservedClips);
}

ClipPreparer::~ClipPreparer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

unsigned ClipPreparer::DefaultWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
}

void ClipPreparer::EnsureWorkers() {
    // Called with the lock held; the workers wait on that lock before they look at the queue.
    if (!Threads::kAvailable) {
        static bool told = false;
        if (!told) Log::Info("Audio: this build has no threads; each sound is built when first played");
        told = true;
        return;
    }
    while (workers_.size() < maxWorkers_) {
        try {
            workers_.emplace_back(&ClipPreparer::Work, this);
        } catch (const std::system_error& e) {
            if (workers_.empty())
                Log::Warning(std::string("Audio: no thread to build sounds on (") + e.what() +
                             "); each is built when first played");
            break;
        }
    }
}

void ClipPreparer::Enqueue(const AudioClipPtr& clip) {
    if (!clip || !clip->untouched()) return;
    if (std::find(queue_.begin(), queue_.end(), clip) != queue_.end()) return;
    queue_.push_back(clip);
}

void ClipPreparer::Prepare(std::span<const AudioClipPtr> clips) {
    {
        std::lock_guard lock(mutex_);
        // New clips line up behind the queued ones (requests stay ahead), longest first.
        const std::size_t before = queue_.size();
        for (const AudioClipPtr& clip : clips) Enqueue(clip);
        if (batch_ == 0) batchStart_ = std::chrono::steady_clock::now();
        batch_ += queue_.size() - before;
        const auto added = queue_.begin() + static_cast<std::ptrdiff_t>(before);
        std::stable_sort(added, queue_.end(), [](const AudioClipPtr& a, const AudioClipPtr& b) {
            return a->frames() < b->frames();
        });
        std::rotate(queue_.begin(), added, queue_.end());
        if (!queue_.empty()) EnsureWorkers();
    }
    wake_.notify_all();
}

void ClipPreparer::Request(const AudioClipPtr& clip) {
    if (!clip || !clip->untouched()) return;
    std::unique_lock lock(mutex_);
    EnsureWorkers();
    if (workers_.empty()) {
        // Nobody to hand it to: the caller waits for this one clip, as a play without a
        // preparer would.
        lock.unlock();
        clip->Prepare();
        return;
    }
    auto it = std::find(queue_.begin(), queue_.end(), clip);
    if (it != queue_.end()) {
        std::rotate(it, it + 1, queue_.end());  // to the back: next to be built
    } else {
        queue_.push_back(clip);
    }
    lock.unlock();
    wake_.notify_one();
}

void ClipPreparer::WaitIdle() {
    std::unique_lock lock(mutex_);
    if (workers_.empty()) {
        // No worker could start: build here rather than wait forever.
        std::vector<AudioClipPtr> left(queue_.begin(), queue_.end());
        queue_.clear();
        lock.unlock();
        for (auto it = left.rbegin(); it != left.rend(); ++it) (*it)->Prepare();
        return;
    }
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

std::size_t ClipPreparer::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void ClipPreparer::Work() {
#ifdef __linux__
    // A thread is a task of its own here, with its own nice value.
    if (background_) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        AudioClipPtr clip = std::move(queue_.back());
        queue_.pop_back();
        ++busy_;
        lock.unlock();
        // A play on the main thread may have started this one meanwhile; Prepare() then waits
        // for that build instead of making a second.
        clip->Prepare();
        clip.reset();
        lock.lock();
        --busy_;
        if (queue_.empty() && busy_ == 0) {
            idle_.notify_all();
            // Not when going away: the queue was dropped, not built.
            if (batch_ > 0 && !stopping_) {
                const std::size_t n = batch_, threads = workers_.size();
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - batchStart_)
                                    .count();
                batch_ = 0;
                lock.unlock();
                Log::Info("Audio: " + std::to_string(n) + " sounds built in " + std::to_string(ms) +
                          " ms on " + std::to_string(threads) + " threads");
                lock.lock();
            }
        }
    }
}
