/*
 * Holds the parts of a mission scene and runs them. Start publishes the instance, lets the walk
 * below this object fill the lists and single references, and starts everything in a fixed order;
 * Update then steps the same parts while flag 0 is set. Units, tokens and other parts sit in plain
 * lists that the frame steps, the id lookups and the run-time registration share. The spatial
 * queries go another way: they ask the physics engine for colliders and map each one back to its
 * unit, so they also find units that are not in the list.
 */
#include "mission/scene_registry.h"

#include <exception>

#include <algorithm>

#include "foundation/game_state_flags.h"
#include "foundation/missing_instance.h"
#include "mission/goal_zone.h"
#include "mission/map_grid.h"
#include "mission/map_pen_drawing.h"
#include "mission/map_point_registry.h"
#include "mission/map_token.h"
#include "mission/mission_manager.h"
#include "mission/objective_tracker.h"
#include "mission/random_placement.h"
#include "mission/registered_parts.h"
#include "mission/registered_unit.h"
#include "mission/replay_controller.h"
#include "mission/scene_registrant.h"
#include "mission/spawn_counter.h"
#include "mission/switchable_object.h"
#include "mission/unit_spawner.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

// The collection walk visits children, grandchildren ... down to this generation.
constexpr int kCollectDepth = 5;

void WarnMissing(const char* manager) {
    engine::Debug::LogWarning(std::string("SceneRegistry: no ") + manager + " registered in the scene");
}

// Walks a list from its last entry to its first over a copy, so entries registered during the
// walk (spawned units) wait for the next walk and removals cannot invalidate it.
template <class T, class F>
void Backwards(const std::vector<engine::Ref<T>>& list, F&& f) {
    const auto copy = list;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        if (T* item = it->get()) f(*item);
    }
}

bool ActiveInScene(const engine::Component& c) { return c.gameObject().activeInHierarchy(); }

// A unit whose stats view lacks an asset throws at the first stat it reads: that unit's step is
// abandoned (said once per unit) and the other units go on.
template <class F>
void UnitStep(RegisteredUnit& unit, F&& step) {
    try {
        step(unit);
    } catch (const std::exception& e) {
        unit.ReportSetupFault(e.what());
    }
}

}  // namespace

// No registration here looks for an earlier entry. A unit entered twice is spawned twice at
// start-up and gets two FrameUpdate calls in each frame.
void SceneRegistry::RegisterUnit(RegisteredUnit& unit) { units.emplace_back(&unit); }
void SceneRegistry::RegisterGoalZone(GoalZone& zone) { goalZones.emplace_back(&zone); }
void SceneRegistry::RegisterSupplyBase(RegisteredSupplyBase& base) { supplyBases.emplace_back(&base); }
void SceneRegistry::RegisterUnitSpawner(UnitSpawner& spawner) { unitSpawners.emplace_back(&spawner); }
void SceneRegistry::RegisterMessageWidget(engine::Component& dialogue) { hubRegistrants.emplace_back(&dialogue); }
void SceneRegistry::RegisterMapToken(MapToken& token) { mapTokens.emplace_back(&token); }
void SceneRegistry::RegisterSavable(SwitchableObject& switchable) { switchables.emplace_back(&switchable); }
void SceneRegistry::RegisterRandomPlacement(RandomPlacement& placement) { randomPlacements.emplace_back(&placement); }
void SceneRegistry::RegisterPatrolRoute(RegisteredPatrolRoute& route) { patrolRoutes.emplace_back(&route); }
void SceneRegistry::RegisterMineField(RegisteredMineField& field) { mineFields.emplace_back(&field); }
void SceneRegistry::SetMissionManager(MissionManager& manager) { missionManager = &manager; }
void SceneRegistry::SetAirwavesHub(RegisteredRadioHub& hub) { airwavesHub = &hub; }
void SceneRegistry::SetPenDrawing(MapPenDrawing& drawing) { penDrawing = &drawing; }
void SceneRegistry::SetObjectiveTracker(ObjectiveTracker& tracker) { objectiveTracker = &tracker; }
void SceneRegistry::SetMapPointRegistry(MapPointRegistry& registry) { mapPointRegistry = &registry; }
void SceneRegistry::SetMapGrid(MapGrid& grid) { mapGrid = &grid; }
void SceneRegistry::SetMessageComposer(RegisteredComposer& composer) { messageComposer = &composer; }

void SceneRegistry::RegisterSpawnedUnit(RegisteredUnit& unit) {
    if (!instance) return LogMissingInstance("SceneRegistry", "RegisterSpawnedUnit");
    // A unit that cannot take part is neither listed nor spawned, so the id lookups do not find
    // it.
    if (!unit.CanTakePart()) return;
    // Listed before Spawn, so lookups made while it spawns can already find it. If Spawn throws a
    // standard exception, UnitStep reports it and the unit stays in the list.
    instance->units.emplace_back(&unit);
    UnitStep(unit, [](RegisteredUnit& x) { x.Spawn(); });
}

void SceneRegistry::RegisterMapTokenStatic(MapToken& token) {
    if (!instance) return LogMissingInstance("SceneRegistry", "RegisterMapToken");
    instance->RegisterMapToken(token);
}

void SceneRegistry::UnregisterMapToken(MapToken& token) {
    if (!instance) return LogMissingInstance("SceneRegistry", "UnregisterMapToken");
    auto& tokens = instance->mapTokens;
    const auto it = std::find_if(tokens.begin(), tokens.end(), [&](const auto& t) { return t.get() == &token; });
    if (it != tokens.end()) tokens.erase(it);
}

void SceneRegistry::Start() {
    engine::Debug::Log("SceneRegistry: starting the mission scene");
    // Set before the collection and the start-up, because the static functions depend on it:
    // without it FindUnitById returns null and RegisterSpawnedUnit only logs an error, even when
    // called from an Init or Spawn below.
    instance = this;
    ReplayController::AttachRegistry(this);
    // Applied before the walk, so that collection and start-up work on the scene as the setup
    // leaves it.
    if (quickBattleSetup) quickBattleSetup->Apply();
    CollectSceneObjects();
    InitializeScene();
}

void SceneRegistry::CollectSceneObjects() {
    engine::Transform& self = transform();
    // The children count as generation 1. The registry's own object is not visited, so a
    // registrant placed on it is not collected.
    for (int i = 0; i < self.childCount(); ++i) Collect(self.GetChild(i).gameObject(), 1);
}

// Visits an object before its children, which gives the lists their hierarchy order. One component
// at most is registered per object, and SwitchableObject is looked up only where no
// SceneRegistrant is found, so two registrants need two objects.
void SceneRegistry::Collect(engine::GameObject& object, int depth) {
    if (auto* registrant = object.GetComponent<SceneRegistrant>()) {
        registrant->RegisterWith(this);
    } else if (auto* switchable = object.GetComponent<SwitchableObject>()) {
        switchable->RegisterWith(this);
    }
    // The object itself is registered before this test: one at generation 5 is still collected,
    // while its children, generation 6, are not.
    if (depth == kCollectDepth) return;
    engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i).gameObject(), depth + 1);
}

// Runs once from Start, after the collection. A missing manager costs a warning and the remaining
// steps still run, so no step may take the ones before it for granted.
void SceneRegistry::InitializeScene() {
    engine::Debug::Log("SceneRegistry: running the scene start-up");
    if (missionManager) missionManager->Init(); else WarnMissing("MissionManager");
    if (airwavesHub) airwavesHub->Init(); else WarnMissing("AirwavesHub");
    if (mapGrid) mapGrid->Awake(); else WarnMissing("MapGrid");
    Backwards(goalZones, [](GoalZone& z) { z.Init(); });
    if (objectiveTracker) objectiveTracker->Init(); else WarnMissing("ObjectiveTracker");
    if (mapPointRegistry) MapPointRegistry::SetRoot(mapPointRegistry.get()); else WarnMissing("MapPointRegistry");
    Backwards(units, [](RegisteredUnit& u) { UnitStep(u, [](RegisteredUnit& x) { x.Spawn(); }); });
    if (messageComposer) messageComposer->Register(); else WarnMissing("RadioMessageComposer");
    Backwards(supplyBases, [](RegisteredSupplyBase& b) { b.RefreshFromAsset(); });
    UnitSpawner::ClearAll();
    Backwards(unitSpawners, [](UnitSpawner& s) { s.Register(); });
    // Ids handed out from now on (spawned units, placed tokens) follow every id the scene holds.
    for (const auto& unit : units) {
        if (unit) SpawnCounter::Set(unit->GetId());
    }
    for (const auto& token : mapTokens) {
        if (token) SpawnCounter::Set(token->GetId());
    }
    if (penDrawing) penDrawing->Setup(); else WarnMissing("MapPenDrawing");
    Backwards(mineFields, [](RegisteredMineField& m) { m.RefreshFlag(); });
    // Tokens come last, when the grid is awake, the units are spawned and the id counter has been
    // given the ids in use.
    Backwards(mapTokens, [](MapToken& t) { t.Init(); });
}

void SceneRegistry::Update() {
    // With flag 0 clear the whole block is skipped, the warnings for missing managers included.
    // The order inside is fixed: units step after the mission manager, spawners, goal zones and
    // supply bases, and so see what those did in the same frame.
    if (GameStateFlags::GetFlag0()) {
        if (missionManager) missionManager->Tick(); else WarnMissing("MissionManager");
        Backwards(unitSpawners, [](UnitSpawner& s) {
            // Spawners are tested by their own switch alone, unlike the zones, bases, units and
            // mine fields below: a spawner under a switched-off parent still ticks.
            if (s.gameObject().activeSelf()) s.Tick();
        });
        Backwards(goalZones, [](GoalZone& z) {
            if (ActiveInScene(z)) z.Tick();
        });
        if (objectiveTracker) objectiveTracker->Tick(); else WarnMissing("ObjectiveTracker");
        Backwards(supplyBases, [](RegisteredSupplyBase& b) {
            if (ActiveInScene(b)) b.Tick();
        });
        Backwards(units, [](RegisteredUnit& u) {
            if (ActiveInScene(u)) UnitStep(u, [](RegisteredUnit& x) { x.FrameUpdate(); });
        });
        if (airwavesHub) airwavesHub->Tick(); else WarnMissing("AirwavesHub");
        if (penDrawing) penDrawing->FrameStep(); else WarnMissing("MapPenDrawing");
        Backwards(mineFields, [](RegisteredMineField& m) {
            if (ActiveInScene(m)) m.TickIfActive();
        });
    }
    // Outside the flag test, so the replay controller gets its step in frames where the mission
    // stands still, and after the mission's own steps where it runs.
    ReplayController::Tick();
}

std::vector<engine::Ref<RegisteredUnit>> SceneRegistry::FilterHits(const std::vector<engine::Ref<engine::Collider>>& hits,
                                                                    bool skipCarried, bool skipFlying,
                                                                    bool skipOutOfPlay) {
    std::vector<engine::Ref<RegisteredUnit>> result;
    if (!hits.empty()) result.reserve(hits.size());  // one allocation per query at most
    for (const auto& collider : hits) {
        if (!collider) continue;
        RegisteredUnit* unit = UnitOf(*collider);
        if (!unit) continue;
        // The unit's module slots, filled when it spawned: every scan of every mine field, goal
        // zone and contact check passes here, and a component search per hit costs more than
        // the overlap query itself.
        if (skipCarried && unit->IsCarried()) continue;
        if (skipFlying && unit->IsAirborne()) continue;
        if (skipOutOfPlay && unit->IsOutOfPlay()) continue;
        // Added once for each collider: a unit hit through three colliders is returned three
        // times, so a caller that counts units has to drop the repeats.
        result.emplace_back(unit);
    }
    return result;
}

RegisteredUnit* SceneRegistry::UnitOf(const engine::Collider& collider) {
    // The type cache lives in the instance. Without one the plain component search gives the
    // answer, at a higher cost per collider.
    if (!instance) return collider.gameObject().GetComponent<RegisteredUnit>();
    for (const auto& c : collider.gameObject().components()) {
        if (!c || c->destroyPending()) continue;
        // The key is the component's actual type, not its declared one. The first component of a
        // type pays for the dynamic_cast and later ones read the stored answer, so a hundred
        // colliders on objects with the same four component types cost four casts in total.
        const auto [it, added] = instance->unitTypes_.try_emplace(&typeid(*c), false);
        if (added) it->second = dynamic_cast<RegisteredUnit*>(c.get()) != nullptr;
        // The static_cast is valid because a dynamic_cast has already succeeded for exactly this
        // type.
        if (it->second) return static_cast<RegisteredUnit*>(c.get());
    }
    return nullptr;
}

std::vector<engine::Ref<RegisteredUnit>> SceneRegistry::FindUnitsInRadius(bool skipCarried, bool skipFlying,
                                                                           bool skipOutOfPlay, float x, float y,
                                                                           float z, float radius) {
    const engine::Vector3 centre{x, y, z};
    // The radius is converted and the centre is not. At a map scale of 0.01, a radius of 1000
    // becomes 10 world units.
    const float worldRadius = radius * MapGrid::GetMapScale();
    if (!instance) return FilterHits(engine::Physics::OverlapSphere(centre, worldRadius), skipCarried, skipFlying, skipOutOfPlay);
    // The registry's buffer: FilterHits reads it and runs no query of its own.
    SceneRegistry& registry = *instance;
    engine::Physics::OverlapSphere(centre, worldRadius, registry.hitBuffer_);
    // The result is a new list, separate from the buffer, so a caller can run another query while
    // it walks this one.
    return FilterHits(registry.hitBuffer_, skipCarried, skipFlying, skipOutOfPlay);
}

std::vector<engine::Ref<RegisteredUnit>> SceneRegistry::FindUnitsInBox(bool skipCarried, bool skipFlying,
                                                                        bool skipOutOfPlay, float x, float y, float z,
                                                                        float hx, float hy, float hz) {
    const float scale = MapGrid::GetMapScale();
    // Collects into a local list instead of the shared buffer, which is why this query needs no
    // branch for a missing registry. At a scale of 0.01, half extents of 500, 100, 500 become 5,
    // 1, 5.
    const auto hits = engine::Physics::OverlapBox({x, y, z}, engine::Vector3{hx, hy, hz} * scale);
    return FilterHits(hits, skipCarried, skipFlying, skipOutOfPlay);
}

RegisteredUnit* SceneRegistry::FindUnitById(int id) {
    if (!instance || id == 0) return nullptr;  // 0 is "no unit", even for a unit left at id 0
    for (const auto& unit : instance->units) {
        if (unit && unit->GetId() == id) return unit.get();
    }
    return nullptr;
}

// Zero has no special meaning here, unlike in FindUnitById: a value of 0 finds the first unit
// whose StatsUnitId is 0.
RegisteredUnit* SceneRegistry::FindUnitByIdA(int value) {
    if (!instance) return nullptr;
    for (const auto& unit : instance->units) {
        if (unit && unit->StatsUnitId() == value) return unit.get();
    }
    return nullptr;
}

// Walks the units and not the ids. With units 3 and 7 registered in that order, the ids 7, 3, 9, 7
// give units 3 and 7, so positions in the result do not match positions in ids.
std::vector<engine::Ref<RegisteredUnit>> SceneRegistry::IdsToUnits(const std::vector<int>& ids) {
    std::vector<engine::Ref<RegisteredUnit>> result;
    if (!instance) return result;
    for (const auto& unit : instance->units) {
        if (!unit || unit->GetId() == 0) continue;
        if (std::find(ids.begin(), ids.end(), unit->GetId()) != ids.end()) result.push_back(unit);
    }
    return result;
}

// Repeats and id 0 are kept. On the way back through IdsToUnits the zeros are dropped and the
// order becomes that of the registry.
std::vector<int> SceneRegistry::UnitsToIds(const std::vector<engine::Ref<RegisteredUnit>>& list) {
    std::vector<int> ids;
    for (const auto& unit : list) {
        if (unit) ids.push_back(unit->GetId());
    }
    return ids;
}

// Returns the live list, not a copy. Registering a unit can move its storage, so a loop that may
// spawn units has to walk a copy, as Backwards does. The empty list is static so that the
// reference stays valid after the return.
const std::vector<engine::Ref<RegisteredUnit>>& SceneRegistry::Units() {
    static const std::vector<engine::Ref<RegisteredUnit>> kNone;
    return instance ? instance->units : kNone;
}

}  // namespace game
