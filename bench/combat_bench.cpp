// The frame step of a skirmish on the demo map: two sides of equal strength in two blocks
// within sight of each other, each side walking at the other, from 50 to 800 units in all. The
// scene registry ticks every unit; behaviour steps (contacts through the spatial queries,
// engagement, hit rolls, combat values with crossfire) come every behaviour interval. Each run
// measures the same stretch of the battle (see frame_stats.h): mean, median, 99th percentile and
// worst frame, cost per unit, allocations per frame.
// Goals: at 200 units a mean of at most 0.25 ms, p99 at most 1 ms, worst at most 2 ms and at
// most 50 allocations a frame; per unit within 1.3x from 50 to 1,600 units, and the 800-unit worst
// frame within half a 60 Hz frame (8 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/demo_mission_setup.h"
#include "bench/frame_stats.h"
#include "mission/scene_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "units/unit_controller.h"
#include "units/unit_leash.h"

namespace {

void BM_SkirmishFrame(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    engine::Engine engine;
    if (!bench_support::StartDemoMission(engine, state, 11)) return;
    engine.Step();
    const auto player = engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/rifle_platoon");
    const auto enemy = engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/enemy_infantry");
    engine::GameObject* root = engine::GameObject::Find("Mission");
    // Two 10-wide blocks 100 m apart per unit, 150 m between the blocks (inside weapon range at
    // dawn, so the front rows fight from the first behaviour step), around the crossroads.
    for (int i = 0; i < 2 * perSide; ++i) {
        engine::GameObject* go = engine::InstantiatePrefab("units/unit", root ? &root->transform() : nullptr);
        if (!go) {
            state.SkipWithError("the unit prefab does not load");
            return;
        }
        auto* unit = go->GetComponent<game::UnitController>();
        const bool mine = i < perSide;
        const int k = mine ? i : i - perSide;
        unit->stats = mine ? player : enemy;
        unit->SetId(i + 1);
        const float x = mine ? 1.60f - 0.01f * static_cast<float>(k / 10) : 1.615f + 0.01f * static_cast<float>(k / 10);
        unit->SetPosition(x, 0.0f, 1.67f + 0.01f * static_cast<float>(k % 10));
        game::SceneRegistry::RegisterSpawnedUnit(*unit);
        game::UnitLeash::SendUnitTo(unit, game::SpeedMode::Normal, mine ? 1.70f : 1.50f, 0.0f, unit->transform().position().z);
    }
    engine.Step(bench_support::kWarmupFrames);
    bench_support::MeasureFrames(state, 2 * perSide, [&] { engine.Step(); });
    int contacts = 0, engaging = 0, outOfPlay = 0;
    for (const auto& registered : game::SceneRegistry::Units()) {
        const auto* unit = dynamic_cast<const game::UnitController*>(registered.get());
        if (!unit) continue;
        contacts += static_cast<int>(unit->GetContacts().size());
        engaging += unit->GetEngagementTarget() != nullptr;
        outOfPlay += unit->IsOutOfPlay();
    }
    state.counters["contacts"] = contacts;
    state.counters["engaging"] = engaging;
    state.counters["out_of_play"] = outOfPlay;
    engine::Debug::SetSink({});
}
BENCHMARK(BM_SkirmishFrame)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Iterations(bench_support::kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
