// The frame step of the demo mission with 200 units on the move, once plain and once with the
// supply modules: stamina and guerrilla modules on every infantry unit, fuel on every vehicle, ten supply bases and ten area supply sources among the vehicles. Both runs
// measure the same stretch (see frame_stats.h); the added cost per unit and frame is the
// difference of their us_per_unit counters (on a busy machine, the instruction counts of the two
// runs under callgrind --toggle-collect='*MeasureFrames*' tell it more steadily). Goal: under
// 50 ns per unit and frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/demo_mission_setup.h"
#include "bench/frame_stats.h"
#include "mission/grid_square.h"
#include "mission/scene_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "units/base_client_unit.h"
#include "units/fuel_unit.h"
#include "units/guerilla_unit.h"
#include "units/stamina_unit.h"
#include "units/supply_base.h"
#include "units/supply_source_unit.h"
#include "units/unit_controller.h"

namespace {

constexpr int kUnits = 200;
// One unit in four is a vehicle; the rest are infantry.
constexpr int kVehicleEvery = 4;
constexpr int kBases = 10;
constexpr int kSources = 10;

void BM_FrameWithSupplyModules(benchmark::State& state) {
    const bool modules = state.range(0) != 0;
    engine::Engine engine;
    if (!bench_support::StartDemoMission(engine, state, 7)) return;
    engine.Step();
    auto infantry = engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/rifle_platoon");
    auto vehicle = engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/supply_truck");
    auto stamina = engine::Assets().Load<game::StaminaUnitStats>("units/stamina/infantry");
    auto guerilla = engine::Assets().Load<game::GuerillaUnitStats>("units/guerilla/forest_and_marsh");
    auto fuel = engine::Assets().Load<game::FuelUnitStats>("units/fuel/truck");
    auto source = engine::Assets().Load<game::SupplySourceUnitStats>("units/supply/supply_truck");
    auto base = engine::Assets().Load<game::BaseStats>("units/supply/start_area");
    auto client = engine::Assets().Load<game::BaseClientUnitStats>("units/supply/platoon_client");
    if (!infantry || !vehicle || !stamina || !guerilla || !fuel || !source || !base || !client) {
        state.SkipWithError("the supply content does not load");
        return;
    }
    engine::GameObject* root = engine::GameObject::Find("Mission");
    int sources = 0;
    for (int i = 0; i < kUnits; ++i) {
        engine::GameObject* go = engine::InstantiatePrefab("units/unit", root ? &root->transform() : nullptr);
        if (!go) {
            state.SkipWithError("the unit prefab does not load");
            return;
        }
        const bool isVehicle = i % kVehicleEvery == 0;
        if (modules) {
            if (isVehicle) {
                go->AddComponent<game::FuelUnit>().stats = fuel;
                if (sources < kSources) {
                    go->AddComponent<game::SupplySourceUnit>().stats = source;
                    ++sources;
                }
            } else {
                go->AddComponent<game::StaminaUnit>().stats = stamina;
                go->AddComponent<game::GuerillaUnit>().stats = guerilla;
                go->AddComponent<game::BaseClientUnit>().stats = client;
            }
        }
        auto* unit = go->GetComponent<game::UnitController>();
        unit->stats = isVehicle ? vehicle : infantry;
        unit->SetId(100 + i);
        unit->SetPosition(engine::Random::Range(0.2f, 3.8f), 0.0f, engine::Random::Range(0.2f, 3.8f));
        game::SceneRegistry::RegisterSpawnedUnit(*unit);
        unit->MoveTo({game::UnitController::kKeep, 0},
                     game::GridSquare(engine::Random::Range(360, 380), engine::Random::Range(140, 160)), 1,
                     game::UnitController::kKeep);
    }
    if (modules) {
        for (int i = 0; i < kBases; ++i) {
            engine::GameObject& go = engine::GameObject::Create("Bench depot " + std::to_string(i));
            go.transform().SetPosition({0.4f + 0.32f * static_cast<float>(i), 0.0f, 0.4f + 0.32f * static_cast<float>(i)});
            auto& depot = go.AddComponent<game::SupplyBase>();
            depot.settings = base;
            depot.RefreshFromAsset();
            if (game::SceneRegistry::instance) game::SceneRegistry::instance->RegisterSupplyBase(depot);
        }
    }
    engine.Step(bench_support::kWarmupFrames);
    bench_support::MeasureFrames(state, kUnits, [&] { engine.Step(); });
    engine::Debug::SetSink({});
}
BENCHMARK(BM_FrameWithSupplyModules)
    ->ArgName("modules")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(bench_support::kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
