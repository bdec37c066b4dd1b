// The demo mission grown to 200 units (100 a side, on the move, with contacts and route points,
// 20 of them made by a spawner) and 20 tokens, for the benchmarks of whole-world work (the
// world snapshot, the replay).
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/demo_mission_setup.h"
#include "mission/grid_square.h"
#include "mission/map_label_spawner.h"
#include "mission/scene_registry.h"
#include "mission/unit_spawner.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/core/asset.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_controller.h"

namespace bench_support {

// The demo mission grown to 200 units and 20 tokens, moving for a few seconds.
inline bool BuildLargeMission(engine::Engine& engine, benchmark::State& state) {
    if (!bench_support::StartDemoMission(engine, state, 11)) return false;
    engine.Step();
    engine::GameObject* root = engine::GameObject::Find("Mission");
    const auto views = std::vector{engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/rifle_platoon"),
                                   engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/enemy_infantry")};
    std::vector<game::UnitController*> made;
    const int scene = static_cast<int>(game::SceneRegistry::Units().size());
    for (int i = scene; i < 180; ++i) {
        engine::GameObject* go = engine::InstantiatePrefab("units/unit", root ? &root->transform() : nullptr);
        if (!go) return false;
        auto* unit = go->GetComponent<game::UnitController>();
        unit->stats = views[static_cast<std::size_t>(i % 2)];
        unit->SetId(1000 + i);
        const float z = i % 2 == 0 ? 1.2f : 2.4f;
        unit->SetPosition(engine::Random::Range(0.8f, 3.2f), 0.0f, engine::Random::Range(z - 0.3f, z + 0.3f));
        game::SceneRegistry::RegisterSpawnedUnit(*unit);
        made.push_back(unit);
    }
    for (int i = 0; i < 20; ++i) {
        auto* unit = dynamic_cast<game::UnitController*>(game::UnitSpawner::SpawnById(1, i % 2));
        if (!unit) return false;
        made.push_back(unit);
    }
    for (game::UnitController* unit : made) {
        unit->MoveTo({game::UnitController::kKeep, 0},
                     game::GridSquare(engine::Random::Range(362, 378), engine::Random::Range(142, 158)), 0,
                     game::UnitController::kKeep);
    }
    for (int i = 0; i < 20; ++i)
        game::MapLabelSpawner::Spawn("tokens/enemy_infantry", -1, "Contact " + std::to_string(i), false,
                                     engine::Random::Range(0.5f, 3.5f), 0.0f, engine::Random::Range(0.5f, 3.5f));
    engine.Step(300);  // five seconds: paths found, route lines drawn, contacts seen
    return true;
}

}  // namespace bench_support
