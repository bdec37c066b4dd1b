// The world snapshot of a large demo mission: 200 units (100 a side, on the move, with contacts
// and route points, 20 of them made by a spawner) and 20 tokens. Capture, encode, decode and
// restore (mode 0) are timed apart; the encoded size is the "bytes" counter.
// Goal: under 2 ms for the four together, under 200 KB.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/demo_mission_setup.h"
#include "bench/large_mission.h"
#include "mission/grid_square.h"
#include "mission/map_label_spawner.h"
#include "mission/map_point_key.h"
#include "mission/map_token_record.h"
#include "mission/scene_registry.h"
#include "mission/unit_spawner.h"
#include "mission/world_snapshot.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/io/object_serializer.h"
#include "units/unit_controller.h"
#include "mission/unit_status.h"

namespace {

using bench_support::BuildLargeMission;

struct Figures {
    std::size_t bytes = 0;
    std::size_t units = 0;
    std::size_t tokens = 0;
};

void Report(benchmark::State& state, const Figures& f) {
    state.counters["bytes"] = static_cast<double>(f.bytes);
    state.counters["units"] = static_cast<double>(f.units);
    state.counters["tokens"] = static_cast<double>(f.tokens);
}

void BM_Capture(benchmark::State& state) {
    engine::Engine engine;
    if (!BuildLargeMission(engine, state)) return state.SkipWithError("the mission did not build");
    Figures f;
    for (auto _ : state) {
        std::optional<game::WorldSnapshot> s = game::SceneRegistry::CaptureWorld();
        benchmark::DoNotOptimize(s);
        f.units = s->unitStatuses.size();
        f.tokens = s->mapTokenStates.size();
    }
    f.bytes = engine::ObjectSerializer::ToBytes(*game::SceneRegistry::CaptureWorld()).size();
    Report(state, f);
}

void BM_Encode(benchmark::State& state) {
    engine::Engine engine;
    if (!BuildLargeMission(engine, state)) return state.SkipWithError("the mission did not build");
    const game::WorldSnapshot s = *game::SceneRegistry::CaptureWorld();
    Figures f{0, s.unitStatuses.size(), s.mapTokenStates.size()};
    for (auto _ : state) {
        auto bytes = engine::ObjectSerializer::ToBytes(s);
        f.bytes = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    Report(state, f);
}

void BM_Decode(benchmark::State& state) {
    engine::Engine engine;
    if (!BuildLargeMission(engine, state)) return state.SkipWithError("the mission did not build");
    const auto bytes = engine::ObjectSerializer::ToBytes(*game::SceneRegistry::CaptureWorld());
    Figures f{bytes.size(), 0, 0};
    for (auto _ : state) {
        auto s = engine::ObjectSerializer::FromBytes<game::WorldSnapshot>(bytes, "bench");
        if (!s) return state.SkipWithError(s.error().c_str());
        f.units = s->unitStatuses.size();
        f.tokens = s->mapTokenStates.size();
        benchmark::DoNotOptimize(s);
    }
    Report(state, f);
}

// Restoring into the same scene: every record finds its object, as in a freshly loaded mission
// whose spawned units and placed tokens have been made once.
void BM_Restore(benchmark::State& state) {
    engine::Engine engine;
    if (!BuildLargeMission(engine, state)) return state.SkipWithError("the mission did not build");
    const game::WorldSnapshot s = *game::SceneRegistry::CaptureWorld();
    Figures f{engine::ObjectSerializer::ToBytes(s).size(), s.unitStatuses.size(), s.mapTokenStates.size()};
    for (auto _ : state) game::SceneRegistry::RestoreWorld(s, game::RestoreMode::Full);
    Report(state, f);
}

}  // namespace

BENCHMARK(BM_Capture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Restore)->Unit(benchmark::kMicrosecond);
