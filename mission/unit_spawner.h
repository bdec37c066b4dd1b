// UnitSpawner: creates units from its prefabs at its own position during a mission -- once or
// repeatedly with an interval that shrinks after each spawn -- registers them with the scene
// registry, gives them ids and numbered callsigns, and can tie each to a leash, a patrol route,
// an AI target setter and a goal zone. The world snapshot recreates spawned units through
// SpawnById with the spawner id and prefab index every spawned unit keeps.
//
// The scene registry registers the spawners at start-up (ClearAll, then Register) and ticks them
// while the mission runs. Timers count game time.
#pragma once

#include <string>
#include <vector>

#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class GoalZone;
class RegisteredPatrolRoute;
class RegisteredUnit;
class SpawnLeash;
class SpawnTargetSetter;

class UnitSpawner : public engine::Behaviour, public SceneRegistrant {
public:
    // Running number appended to callsigns; starts at 1.
    static inline int spawnCounter = 1;
    // The registered spawners, in registration order.
    static inline std::vector<engine::Ref<UnitSpawner>> spawners;

    int id = 0;
    std::vector<std::string> prefabs;  // prefab paths
    bool autoStart = true;
    bool spawnAtOnce = false;
    int strengthVariation = 0;
    float interval = 0.0f;  // game seconds
    engine::Ref<SpawnLeash> leash;
    std::vector<engine::Ref<RegisteredPatrolRoute>> patrolRoutes;
    float timer = 0.0f;
    bool active = false;
    engine::Ref<engine::GameObject> lastInstance;
    engine::Ref<RegisteredUnit> lastUnit;
    engine::Ref<engine::GameObject> parent;
    float intervalDecrement = 0.0f;
    float minInterval = 0.0f;
    int counterStart = 0;
    engine::Ref<SpawnTargetSetter> aiTargetSetter;
    engine::Ref<GoalZone> goalZone;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("prefabs", prefabs);
        v("autoStart", autoStart);
        v("spawnAtOnce", spawnAtOnce);
        v("strengthVariation", strengthVariation);
        v("interval", interval);
        v("leash", leash);
        v("patrolRoutes", patrolRoutes);
        v("parent", parent);
        v("intervalDecrement", intervalDecrement);
        v("minInterval", minInterval);
        v("counterStart", counterStart);
        v("aiTargetSetter", aiTargetSetter);
        v("goalZone", goalZone);
    }

    // Every prefab is a name below prefabs/ (engine::SceneLoader::PrefabFileOf).
    void CheckLoaded();
    // SceneRegistry::RegisterUnitSpawner (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Empties the shared list (scene start-up, before the spawners register).
    static void ClearAll();
    // Joins the shared list; timer = 0 with spawnAtOnce, else interval; a counterStart other
    // than 0 restarts spawnCounter from it. Virtual so tests can record the call.
    virtual void Register();
    // Frame step (game time): nothing unless active and the object active in the scene. A timer
    // above 0 runs down, clamped to [0, interval]; a timer that is 0 when the tick begins spawns
    // a random prefab and restarts at interval.
    virtual void Tick();
    void SetActive(bool value) { active = value; }
    int GetId() const { return id; }
    void SetId(int value) { id = value; }

    // Spawn of a uniformly drawn prefab.
    RegisteredUnit* SpawnRandom();
    // Creates prefab `index` under `parent` at the spawner's place and prepares the unit (see
    // the .cpp for the steps). Null, with an error, without prefabs, with an index outside the
    // prefab list, without a parent or when the prefab cannot be made; null without a unit.
    RegisteredUnit* Spawn(int index);
    // The first registered spawner with that id spawns prefab `index`; null when there is none.
    static RegisteredUnit* SpawnById(int spawnerId, int index);

protected:
    void Start() override;
};

}  // namespace game
