// The frame step of the demo mission with 50 to 800 units on the move: the scene registry ticks
// every unit (modules, body speed and route refresh, behaviour countdown) and the agents walk
// their paths on the demo map's terrain grid. Each run measures the same stretch (see
// frame_stats.h): mean, median, 99th percentile and worst frame, cost per unit, allocations per
// frame. Goal: per unit within 1.3x from 50 to 1,600 units, worst frame within half a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/demo_mission_setup.h"
#include "bench/frame_stats.h"
#include "mission/grid_square.h"
#include "mission/map_point_key.h"
#include "mission/scene_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"

namespace {

void BM_FrameWithMovingUnits(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    if (!bench_support::StartDemoMission(engine, state, 7)) return;
    engine.Step();
    auto view = engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/rifle_platoon");
    engine::GameObject* root = engine::GameObject::Find("Mission");
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::InstantiatePrefab("units/unit", root ? &root->transform() : nullptr);
        if (!go) {
            state.SkipWithError("the unit prefab does not load");
            return;
        }
        auto* unit = go->GetComponent<game::UnitController>();
        unit->stats = view;
        unit->SetId(i + 1);
        unit->SetPosition(engine::Random::Range(0.2f, 3.8f), 0.0f, engine::Random::Range(0.2f, 3.8f));
        game::SceneRegistry::RegisterSpawnedUnit(*unit);
        // A far square across the map, at fast speed.
        unit->MoveTo({game::UnitController::kKeep, 0},
                     game::GridSquare(engine::Random::Range(360, 380), engine::Random::Range(140, 160)), 1,
                     game::UnitController::kKeep);
    }
    engine.Step(bench_support::kWarmupFrames);  // paths found, agents under way
    bench_support::MeasureFrames(state, count, [&] { engine.Step(); });
    int onTheMove = 0;
    for (const auto& registered : game::SceneRegistry::Units()) {
        const auto* unit = dynamic_cast<const game::UnitController*>(registered.get());
        if (unit && unit->GetBody() && unit->GetBody()->agent && unit->GetBody()->agent->hasPath() &&
            unit->GetBody()->agent->maxSpeed > 0.0f)
            ++onTheMove;
    }
    state.counters["on_the_move"] = onTheMove;
    engine::Debug::SetSink({});
}
BENCHMARK(BM_FrameWithMovingUnits)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Iterations(bench_support::kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
