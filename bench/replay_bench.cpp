// The replay of a large demo mission (200 units on the move): recording one frame of every unit,
// applying one frame (every unit is brought to its state there), and a seek across 100 frames.
// Goal: an applied frame under 1 ms.
#include <benchmark/benchmark.h>

#include "bench/large_mission.h"
#include "mission/replay_controller.h"
#include "mission/scene_registry.h"
#include "mission/unit_status.h"
#include "platform/core/engine.h"

namespace {

using bench_support::BuildLargeMission;

// 100 frames, one every ten frames of the moving mission, so that each holds every unit.
bool RecordFrames(engine::Engine& engine, benchmark::State& state) {
    if (!BuildLargeMission(engine, state)) return false;
    game::ReplayController* replay = game::ReplayController::instance.get();
    if (!replay) {
        state.SkipWithError("no replay controller");
        return false;
    }
    replay->ResetRecording();
    for (int i = 0; i < 100; ++i) {
        replay->RecordFrame();
        engine.Step(10);
    }
    state.counters["units"] = static_cast<double>(game::SceneRegistry::Units().size());
    state.counters["last frame units"] =
        static_cast<double>(replay->frames->frames.back().unitStates->size());
    return true;
}

void BM_RecordFrame(benchmark::State& state) {
    engine::Engine engine;
    if (!RecordFrames(engine, state)) return;
    game::ReplayController& replay = *game::ReplayController::instance;
    for (auto _ : state) {
        game::ReplayFrame frame = replay.BuildFrame();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_RecordFrame)->Unit(benchmark::kMicrosecond);

void BM_ApplyFrame(benchmark::State& state) {
    engine::Engine engine;
    if (!RecordFrames(engine, state)) return;
    int n = 50;
    for (auto _ : state) {
        game::ReplayController::Seek(n);
        n = n == 50 ? 51 : 50;
    }
}
BENCHMARK(BM_ApplyFrame)->Unit(benchmark::kMicrosecond);

void BM_SeekAcross100Frames(benchmark::State& state) {
    engine::Engine engine;
    if (!RecordFrames(engine, state)) return;
    int n = 100;
    for (auto _ : state) {
        game::ReplayController::Seek(n);
        n = n == 100 ? 1 : 100;
    }
}
BENCHMARK(BM_SeekAcross100Frames)->Unit(benchmark::kMicrosecond);

}  // namespace
