#pragma once
// What a frame benchmark reports besides its mean: the frame times, allocations per frame and
// how many frames allocated at all. Begin/End go round the measured step.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "FrameTimes.h"
#include "support/AllocationCounter.h"

class FrameMeter {
public:
    explicit FrameMeter(size_t capacity) : times_(capacity), allocationsBefore_(alloc_counter::Total()) {}

    void Begin() {
        frameStart_ = alloc_counter::Total();
        times_.Start();
    }
    void End() {
        times_.Stop();
        framesAllocating_ += alloc_counter::Total() != frameStart_;
        ++frames_;
    }
    // Ends the count: what runs after it (clean-up, the report itself) is not the frames' cost.
    void Finish() { allocations_ = alloc_counter::Total() - allocationsBefore_; }
    int64_t frames() const { return frames_; }

    void Report(benchmark::State& state) {
        times_.Report(state);
        state.counters["allocs/frame"] = static_cast<double>(allocations_) / static_cast<double>(frames_);
        state.counters["frames allocating"] = static_cast<double>(framesAllocating_);
    }

private:
    FrameTimes times_;
    const long allocationsBefore_;
    long frameStart_ = 0;
    long allocations_ = 0;
    int64_t frames_ = 0;
    int64_t framesAllocating_ = 0;
};
