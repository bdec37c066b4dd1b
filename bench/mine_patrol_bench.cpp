// Mine fields and patrols in the demo mission with 200 units: 200 armed mine fields whose scans
// all fall due in the same frame (none goes off: the units are of the fields' own side), and the
// whole 200-unit frame with every unit walking a four-waypoint patrol among zone triggers.
// Goal: the 200 scans under 100 us, with no allocation beyond each query's own result.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/demo_mission_setup.h"
#include "bench/frame_stats.h"
#include "mission/scene_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "tests/support/allocation_counter.h"
#include "units/mine_field.h"
#include "units/mine_target.h"
#include "units/patrol_route.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"
#include "units/unit_trigger_relay.h"
#include "units/unit_zone_trigger.h"

namespace {

constexpr int kUnits = 200;

engine::Vector3 RandomPoint() { return {engine::Random::Range(0.2f, 3.8f), 0.0f, engine::Random::Range(0.2f, 3.8f)}; }

// 200 rifle platoons of side 0 spread over the map, each with a mine target and a route link.
bool AddUnits(benchmark::State& state) {
    auto view = engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/rifle_platoon");
    engine::GameObject* root = engine::GameObject::Find("Mission");
    for (int i = 0; i < kUnits; ++i) {
        engine::GameObject* go = engine::InstantiatePrefab("units/unit", root ? &root->transform() : nullptr);
        if (!go) {
            state.SkipWithError("the unit prefab does not load");
            return false;
        }
        go->AddComponent<game::MineTarget>();
        go->AddComponent<game::UnitTriggerRelay>();
        auto* unit = go->GetComponent<game::UnitController>();
        unit->stats = view;
        unit->SetId(1000 + i);
        const engine::Vector3 p = RandomPoint();
        unit->SetPosition(p.x, p.y, p.z);
        game::SceneRegistry::RegisterSpawnedUnit(*unit);
    }
    return true;
}

void BM_MineScansAllDue(benchmark::State& state) {
    engine::Engine engine;
    if (!bench_support::StartDemoMission(engine, state, 7) || !AddUnits(state)) return;
    engine.Step();
    auto settings = std::make_shared<game::MineStats>();
    settings->radius = 1500.0f;  // 0.15 world units: a few units in each
    settings->ownSide = 0;
    std::vector<game::MineField*> fields;
    for (int i = 0; i < kUnits; ++i) {
        engine::GameObject& go = engine::GameObject::Create("Bench field " + std::to_string(i));
        go.transform().SetPosition(RandomPoint());
        auto& field = go.AddComponent<game::MineField>();
        field.settings = settings;
        field.RefreshFlag();
        fields.push_back(&field);
    }
    // The registry scans inside the frame, where the query world is laid out once per frame; the
    // loop below runs between frames, so it must not lay the world out again for every query.
    engine.Step();
    engine::Physics::syncOutsideFrames = false;
    std::uint64_t allocations = 0;
    std::uint64_t found = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        const std::uint64_t before = testing_support::AllocationCount();
        for (game::MineField* field : fields) {
            field->scanTimer = settings->scanInterval;  // due
            field->ScanTick();
        }
        allocations += testing_support::AllocationCount() - before;
        ++rounds;
    }
    for (game::MineField* field : fields) {
        if (!field->armed) state.SkipWithError("a field went off among its own side");
        const engine::Vector3 p = field->transform().position();
        found += game::UnitRegistry::FindUnitsInRadius(true, true, false, p.x, p.y, p.z, settings->radius).size();
    }
    state.counters["fields"] = kUnits;
    state.counters["units/scan"] = static_cast<double>(found) / kUnits;
    state.counters["allocs/round"] = rounds ? static_cast<double>(allocations) / static_cast<double>(rounds) : 0.0;
    engine::Debug::SetSink({});
}
BENCHMARK(BM_MineScansAllDue)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPatrolsAndZones(benchmark::State& state) {
    engine::Engine engine;
    if (!bench_support::StartDemoMission(engine, state, 7) || !AddUnits(state)) return;
    engine.Step();
    int i = 0;
    for (const auto& registered : game::SceneRegistry::Units()) {
        auto* unit = dynamic_cast<game::UnitController*>(registered.get());
        if (!unit || !unit->GetTriggerRelay()) continue;
        engine::GameObject& routeObject = engine::GameObject::Create("Bench route " + std::to_string(i++));
        auto& route = routeObject.AddComponent<game::PatrolRoute>();
        for (int w = 0; w < 4; ++w) {
            engine::GameObject& point = engine::GameObject::Create("Waypoint", &routeObject);
            point.transform().SetPosition(RandomPoint());
            auto& box = point.AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = {0.01f, 0.01f, 0.01f};
            route.waypoints.emplace_back(&point.AddComponent<game::PatrolWaypoint>());
        }
        unit->GetTriggerRelay()->Bind(route, true);
    }
    for (int z = 0; z < 20; ++z) {
        engine::GameObject& zone = engine::GameObject::Create("Bench zone");
        zone.transform().SetPosition(RandomPoint());
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {0.3f, 0.3f, 0.3f};
        zone.AddComponent<game::UnitZoneTrigger>().protectionFactor = 2.0f;
    }
    engine.Step(bench_support::kWarmupFrames);
    bench_support::MeasureFrames(state, kUnits, [&] { engine.Step(); });
    engine::Debug::SetSink({});
}
BENCHMARK(BM_FrameWithPatrolsAndZones)->Unit(benchmark::kMillisecond);

}  // namespace

