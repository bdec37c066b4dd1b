// The frame step of the combat skirmish (two blocks of equal strength walking at each other on
// the demo map) with a radio operator on every unit, so that contact, fire and engagement
// reports flow: the player's operators through the airwaves hub into the radio panel's log and
// the audio manager, the enemy's held back by the hub. BM_SkirmishFrameWithoutRadio is the same
// battle without operators; the difference of the two means is the radio's share of a frame.
// Counters besides the frame statistics: log_lines (transmissions the panel played while
// measured) and queued (messages still waiting in the operators' queues at the end).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/demo_mission_setup.h"
#include "bench/frame_stats.h"
#include "comms/radio_operator.h"
#include "mission/scene_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "units/unit_controller.h"
#include "units/unit_leash.h"

namespace {

void Skirmish(benchmark::State& state, bool radio) {
    const int perSide = static_cast<int>(state.range(0));
    engine::Engine engine;
    if (!bench_support::StartDemoMission(engine, state, 11)) return;
    engine.Step();
    const auto player = engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/rifle_platoon");
    const auto enemy = engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/enemy_infantry");
    const auto lines = engine::Assets().Load<game::OperatorLines>("radio/operator_lines/alpha_1_1");
    engine::GameObject* root = engine::GameObject::Find("Mission");
    for (int i = 0; i < 2 * perSide; ++i) {
        engine::GameObject* go = engine::InstantiatePrefab("units/unit", root ? &root->transform() : nullptr);
        if (!go || !lines) {
            state.SkipWithError("the unit prefab or the radio lines do not load");
            return;
        }
        if (radio) go->AddComponent<game::RadioOperator>().lines = lines;
        auto* unit = go->GetComponent<game::UnitController>();
        const bool mine = i < perSide;
        const int k = mine ? i : i - perSide;
        unit->stats = mine ? player : enemy;
        unit->SetId(100 + i);
        const float x = mine ? 1.60f - 0.01f * static_cast<float>(k / 10) : 1.615f + 0.01f * static_cast<float>(k / 10);
        unit->SetPosition(x, 0.0f, 1.67f + 0.01f * static_cast<float>(k % 10));
        game::SceneRegistry::RegisterSpawnedUnit(*unit);
        game::UnitLeash::SendUnitTo(unit, game::SpeedMode::Normal, mine ? 1.70f : 1.50f, 0.0f, unit->transform().position().z);
    }
    engine.Step(bench_support::kWarmupFrames);
    engine::GameObject* log = engine::GameObject::Find("Hud/Radio log/Lines");
    const int before = log ? log->transform().childCount() : 0;
    bench_support::MeasureFrames(state, 2 * perSide, [&] { engine.Step(); });
    int queued = 0;
    for (const auto& unit : game::SceneRegistry::Units()) {
        if (const game::RadioOperator* radio = game::RadioOperator::Of(dynamic_cast<const game::UnitController*>(unit.get()))) queued += static_cast<int>(radio->queue.size());
    }
    state.counters["log_lines"] = (log ? log->transform().childCount() : 0) - before;
    state.counters["queued"] = queued;
    engine::Debug::SetSink({});
}

void BM_SkirmishFrameWithRadio(benchmark::State& state) { Skirmish(state, true); }
void BM_SkirmishFrameWithoutRadio(benchmark::State& state) { Skirmish(state, false); }

BENCHMARK(BM_SkirmishFrameWithRadio)->Arg(100)->Iterations(bench_support::kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkirmishFrameWithoutRadio)->Arg(100)->Iterations(bench_support::kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
