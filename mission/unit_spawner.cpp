/*
 * Makes units from prefabs, on a timer or on request. Tick runs the timer down in game time and,
 * once it is 0, calls SpawnRandom, which draws an index for Spawn; SpawnById reaches the same
 * Spawn through the static list that Register fills. Spawn checks its inputs, makes the instance
 * and then prepares the unit in numbered steps. The list and the callsign number are shared by all
 * spawners, so ClearAll has to run before a scene's spawners register, or old entries stay in the
 * list.
 */
#include "mission/unit_spawner.h"

#include <fmt/format.h>

#include "foundation/mission_clock.h"
#include "mission/mission_services.h"
#include "mission/registered_parts.h"
#include "mission/registered_unit.h"
#include "mission/spawn_counter.h"
#include "mission/goal_zone.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/core/transform.h"

namespace game {

void UnitSpawner::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("UnitSpawner");
    registry->RegisterUnitSpawner(*this);
}

void UnitSpawner::ClearAll() { spawners.clear(); }

void UnitSpawner::CheckLoaded() {
    for (std::size_t i = 0; i < prefabs.size(); ++i) {
        // The first prefab that does not resolve ends the check, and the error names its position,
        // such as prefabs[1] for the second entry.
        const engine::Result<std::string> file = engine::SceneLoader::PrefabFileOf(prefabs[i]);
        if (!file) throw engine::FieldError{"prefabs[" + std::to_string(i) + "]", file.error()};
    }
}

void UnitSpawner::Register() {
    spawners.emplace_back(this);
    timer = spawnAtOnce ? 0.0f : interval;
    // spawnCounter is shared, so when several spawners set a counterStart, the last to register
    // wins.
    if (counterStart != 0) spawnCounter = counterStart;
}

void UnitSpawner::Start() {
    // Start only switches on; without autoStart, active keeps the value it has.
    if (autoStart) active = true;
}

void UnitSpawner::Tick() {
    if (!active || !gameObject().activeInHierarchy()) return;
    if (timer != 0.0f) {
        const float step = engine::Time::deltaTime() * static_cast<float>(MissionClock::GetSpeed());
        // The clamp makes the timer land on exactly 0, which the test above relies on. A timer of
        // 0.3 with a step of 0.5 becomes 0, and the spawn comes on the next tick.
        timer = engine::Mathf::Clamp(timer - step, 0.0f, interval);
        return;
    }
    SpawnRandom();
    // Spawn may have shrunk interval by now, so this has to come after it for the new wait to be
    // the shorter one.
    timer = interval;
}

RegisteredUnit* UnitSpawner::SpawnRandom() {
    // The upper bound is exclusive, so the draw fits the list; an empty list is refused inside
    // Spawn.
    return Spawn(engine::Random::Range(0, static_cast<int>(prefabs.size())));
}

RegisteredUnit* UnitSpawner::Spawn(int index) {
    const std::string me = fmt::format("UnitSpawner {} ('{}')", id, gameObject().name());
    // 1. Something to spawn: a prefab of the list (the index may come from a saved file).
    if (prefabs.empty()) {
        engine::Debug::LogError(me + ": no prefabs; nothing spawned");
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(prefabs.size())) {
        engine::Debug::LogError(fmt::format("{}: prefab index {} outside its {} prefabs; nothing spawned", me, index,
                                            prefabs.size()));
        return nullptr;
    }
    if (!parent) {
        engine::Debug::LogError(me + ": no parent for the spawned units; nothing spawned");
        return nullptr;
    }
    // 2. The instance under the parent at the spawner's place.
    engine::GameObject* instance = engine::InstantiatePrefab(prefabs[static_cast<std::size_t>(index)], &parent->transform());
    if (!instance) {
        engine::Debug::LogError(me + ": prefab '" + prefabs[static_cast<std::size_t>(index)] + "' could not be made");
        return nullptr;
    }
    instance->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    instance->transform().SetParent(&parent->transform(), true);
    lastInstance = instance;
    // 3. The unit; the interval shrinks.
    RegisteredUnit* unit = instance->GetComponent<RegisteredUnit>();
    lastUnit = unit;
    // With interval 10, intervalDecrement 2 and minInterval 5, the waits go 10, 8, 6, 5 and stay
    // at 5. The old interval as upper bound keeps a negative decrement from lengthening the wait.
    interval = engine::Mathf::Clamp(interval - intervalDecrement, minInterval, interval);
    // An instance without a unit stays in the scene and has already shrunk the interval, but it
    // uses up no id and no callsign number.
    if (!unit) return nullptr;
    // 4. Registered and spawned.
    SceneRegistry::RegisterSpawnedUnit(*unit);
    // 5. Pulled by the leash.
    if (leash) leash->PullSpawned(*unit);
    // 6. A random patrol route.
    if (!patrolRoutes.empty()) {
        const int r = engine::Random::Range(0, static_cast<int>(patrolRoutes.size()));
        RegisteredPatrolRoute* route = patrolRoutes[static_cast<std::size_t>(r)].get();
        if (unit->HasRouteLink() && route) {
            engine::Debug::Log(fmt::format("{}: unit {} patrols route {}", me, unit->GetId(), r));
            unit->FollowRoute(*route);
        } else {
            engine::Debug::Log(fmt::format("{}: unit {} has no route link; no patrol", me, unit->GetId()));
        }
    }
    // 7. The AI's target.
    if (aiTargetSetter) aiTargetSetter->AimSpawned(*unit);
    // 8. Strength variation in [-n, n].
    if (strengthVariation != 0) {
        // The sign of the setting does not matter: 2 and -2 both draw from -2 to 2, n + 1 being
        // the exclusive upper bound.
        const int n = std::abs(strengthVariation);
        unit->AddMembers(engine::Random::Range(-n, n + 1));
    }
    // 9. A fresh id from the map's spawn counter.
    unit->SetId(SpawnCounter::Next());
    // 10. The numbered callsign.
    if (const auto& append = MissionServices::Get().appendToCallsign) append(*unit, std::to_string(spawnCounter));
    // 11. Where the unit came from.
    unit->SetSpawnerId(id);
    // The index is a position in prefabs, so reordering that list changes what SpawnById makes
    // from a stored pair.
    unit->SetSpawnIndex(index);
    // 12. The goal zone watches it.
    if (goalZone) goalZone->AddObject(*instance);
    // 13.
    spawnCounter += 1;
    return unit;
}

// Runs every step of Spawn, so the unit gets a fresh id and a new strength draw; saved values have
// to be written over it afterwards.
RegisteredUnit* UnitSpawner::SpawnById(int spawnerId, int index) {
    for (const auto& spawner : spawners) {
        if (spawner && spawner->id == spawnerId) return spawner->Spawn(index);
    }
    return nullptr;
}

}  // namespace game
