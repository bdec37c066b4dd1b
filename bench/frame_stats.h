// Frame timing for the benchmarks that step a running scene: a fixed number of frames, each
// timed on its own by the main thread's CPU clock (what the frame costs this program, without
// the time other programs on a shared machine take from it; on an idle machine the two agree).
// Counters: mean_ms, p50_ms (median), p99_ms, worst_ms, us_per_unit (mean per unit) and
// allocs/frame (heap allocations); the time column is the benchmark's own wall-clock mean.
// Register such a benchmark with ->Iterations(kMeasuredFrames) so that every run covers the
// same stretch of the scene.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/support/allocation_counter.h"

namespace bench_support {

// Milliseconds of CPU time the calling thread has used.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Frames a sweep benchmark measures after its warm-up: ten seconds of game time at 60 Hz, so
// every per-unit countdown comes due several times.
constexpr int kMeasuredFrames = 600;
// Frames stepped before measuring, so that buffers have grown and paths are found.
constexpr int kWarmupFrames = 120;

// Runs step() once per benchmark iteration, timing each call, and sets the counters. Never
// inlined, so that an instruction count can be limited to it
// (valgrind --tool=callgrind --toggle-collect='*MeasureFrames*').
template <class Step>
[[gnu::noinline]] void MeasureFrames(benchmark::State& state, int units, Step step) {
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    const std::uint64_t allocationsBefore = testing_support::AllocationCount();
    for (auto _ : state) {
        const double t0 = ThreadCpuMs();
        step();
        frames.push_back(ThreadCpuMs() - t0);
    }
    // The frames vector was reserved up front: the loop itself allocates nothing.
    const std::uint64_t allocations = testing_support::AllocationCount() - allocationsBefore;
    if (frames.empty()) return;
    double total = 0.0;
    for (const double f : frames) total += f;
    const double mean = total / static_cast<double>(frames.size());
    std::sort(frames.begin(), frames.end());
    // Nearest rank: the smallest frame time that at least p of the frames do not exceed.
    const auto rank = [&](double p) {
        const auto r = static_cast<std::size_t>(std::ceil(p * static_cast<double>(frames.size())));
        return frames[std::clamp<std::size_t>(r, 1, frames.size()) - 1];
    };
    state.counters["units"] = units;
    state.counters["mean_ms"] = mean;
    state.counters["p50_ms"] = rank(0.50);
    state.counters["p99_ms"] = rank(0.99);
    state.counters["worst_ms"] = frames.back();
    state.counters["us_per_unit"] = units > 0 ? mean * 1000.0 / units : 0.0;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames.size());
}

}  // namespace bench_support
