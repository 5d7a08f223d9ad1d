/*
 * Keeps one process-wide list of callbacks behind a mutex: Post appends under the lock, and Drain
 * swaps the list out under the lock and runs it after release.
 */
#include "platform/services/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> p;
    return p;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(Mutex());
    Pending().push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    static std::vector<std::function<void()>> running;
    {
        // The lock ends with this block, so a callback can Post without deadlocking; the swap
        // hands the emptied buffer back for reuse.
        std::lock_guard lock(Mutex());
        if (Pending().empty()) return;
        running.swap(Pending());
    }
    for (auto& fn : running) fn();
    running.clear();
}

size_t MainThreadQueue::PendingCount() {
    std::lock_guard lock(Mutex());
    return Pending().size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(Mutex());
    Pending().clear();
}
