// The demo mission run headless at the fixed 60 Hz step, as `callsign run demo_mission` runs it:
// ten minutes of game time from the mission's start, with nothing drawn. Counters: x_real_time,
// game seconds per second of the main thread's CPU time (goal: at least 3,000), and peak_rss_mb,
// the process's peak resident memory so far (goal for the demo: at most 64 MB; read it from a run
// of this benchmark alone, --benchmark_filter=DemoMission).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/demo_mission_setup.h"
#include "bench/frame_stats.h"
#include "mission/mission_manager.h"

namespace {

void BM_HeadlessDemoMission(benchmark::State& state) {
    constexpr int kFrames = 600 * 60;
    double cpuMs = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        engine::Engine engine;
        if (!bench_support::StartDemoMission(engine, state, 1)) return;
        const double t0 = bench_support::ThreadCpuMs();
        for (int i = 0; i < kFrames && !game::MissionManager::IsMissionOver(); ++i, ++frames) engine.Step();
        cpuMs += bench_support::ThreadCpuMs() - t0;
        engine::Debug::SetSink({});
    }
    const double gameSeconds = static_cast<double>(frames) / 60.0;
    state.counters["x_real_time"] = cpuMs > 0.0 ? gameSeconds / (cpuMs / 1000.0) : 0.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_HeadlessDemoMission)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
