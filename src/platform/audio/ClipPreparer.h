#pragma once
// Builds deferred clips on worker threads, so no frame waits for a sound to be synthesized.
//
// Queued clips are built longest first: the music loops take around 100 ms each and are wanted
// from the first frame, the effects take a few milliseconds. Request() moves one clip to the head
// of the queue, for a voice that is already waiting on it. Workers sleep when there is nothing to
// build; the destructor lets the clips being built finish and drops the rest.
//
// Prepare(), Request() and WaitIdle() are for one controlling thread (the main thread); the
// queue has room reserved up front, so Request() does not allocate.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

class ClipPreparer {
public:
    // Up to `workers` threads (at least one), started on first use. If no thread can be
    // started, the clips are left for whoever plays them first. Background workers run at a
    // lower priority, so the game's frames (and the GL driver's threads) go first while they
    // build; a caller waiting for the whole lot (WaitIdle) wants them at full speed instead.
    explicit ClipPreparer(unsigned workers = DefaultWorkers(), bool background = true);
    ~ClipPreparer();
    ClipPreparer(const ClipPreparer&) = delete;
    ClipPreparer& operator=(const ClipPreparer&) = delete;

    // One thread fewer than the machine has cores (the main thread keeps one), at most three.
    static unsigned DefaultWorkers();

    // Queues every clip that nobody has started to build.
    void Prepare(std::span<const AudioClipPtr> clips);
    // Puts the clip at the head of the queue, unless it is ready or being built.
    void Request(const AudioClipPtr& clip);
    // Blocks until every queued clip is built.
    void WaitIdle();
    // Queued and not yet taken by a worker.
    std::size_t queued() const;

private:
    void EnsureWorkers();
    void Work();
    void Enqueue(const AudioClipPtr& clip);

    const unsigned maxWorkers_;
    [[maybe_unused]] const bool background_;  // read where a thread can have its own nice value
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // The head of the queue is at the back: workers take from there.
    std::vector<AudioClipPtr> queue_;
    int busy_ = 0;
    bool stopping_ = false;
    // What Prepare() queued since the queue last ran dry, for one log line when it does.
    std::size_t batch_ = 0;
    std::chrono::steady_clock::time_point batchStart_;
    std::vector<std::thread> workers_;
};
