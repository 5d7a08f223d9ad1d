#pragma once
// Per-frame wall times of a benchmark loop, for the median and the tail that a mean hides. The
// buffer is sized before the loop so that recording allocates nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

class FrameTimes {
public:
    explicit FrameTimes(size_t capacity) { micros_.reserve(capacity); }

    void Start() { start_ = std::chrono::steady_clock::now(); }
    void Stop() {
        const auto end = std::chrono::steady_clock::now();
        if (micros_.size() < micros_.capacity())
            micros_.push_back(std::chrono::duration<double, std::micro>(end - start_).count());
    }

    // Median, 99th percentile and worst frame, in microseconds.
    void Report(benchmark::State& state) {
        if (micros_.empty()) return;
        std::sort(micros_.begin(), micros_.end());
        state.counters["median us"] = At(0.5);
        state.counters["p99 us"] = At(0.99);
        state.counters["max us"] = micros_.back();
    }

private:
    double At(double q) const {
        const size_t i = static_cast<size_t>(q * static_cast<double>(micros_.size() - 1) + 0.5);
        return micros_[std::min(i, micros_.size() - 1)];
    }

    std::vector<double> micros_;
    std::chrono::steady_clock::time_point start_;
};
