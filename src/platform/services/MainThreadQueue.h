#pragma once
// Work handed to the main thread from other threads (a fetch ending on its worker, a library
// callback arriving on its own thread). Post from any thread; the engine runs what was posted at
// the start of the next frame, through MainThreadQueueSystem. Draining an empty queue allocates
// nothing.
#include <cstddef>
#include <functional>

#include "platform/core/Engine.h"

class MainThreadQueue {
public:
    static void Post(std::function<void()> fn);
    // Runs everything posted so far, in order. Main thread only. Work posted while it runs waits
    // for the next call.
    static void Drain();
    static size_t PendingCount();
    // Drops what is pending (tests, shutdown).
    static void Clear();
};

class MainThreadQueueSystem final : public EngineSystem {
public:
    void BeginFrame() override { MainThreadQueue::Drain(); }
};
