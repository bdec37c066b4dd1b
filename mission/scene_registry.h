// SceneRegistry: the spine of a running mission scene. When it starts (before every other Start
// of its scene) it collects the registrants below its own object, five levels deep, runs the
// managers' start-up in one fixed order, and from then on drives the mission's frame work in
// one fixed order while the mission runs; the managers' frame steps are called from nowhere
// else. It also answers the spatial queries (units within a sphere or a box) and the id
// lookups.
//
//     for (const auto& unit : SceneRegistry::FindUnitsInRadius(true, false, true, x, y, z, 1000)) ...
//
// Lists keep registration order and may hold an object twice; entries whose object is gone are
// skipped by every walk. The single references keep the last registrant.
#pragma once

#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/physics/collider.h"

namespace game {

class GoalZone;
class RegisteredUnit;
class RegisteredRadioHub;
class RegisteredSupplyBase;
class RegisteredComposer;
class RegisteredPatrolRoute;
class RegisteredMineField;
class SceneSetup;
class MissionManager;
class MapPenDrawing;
class ObjectiveTracker;
class MapPointRegistry;
class UnitSpawner;
class MapGrid;
class MapToken;
class SwitchableObject;
class RandomPlacement;
struct WorldSnapshot;
struct UnitReplayState;  // moves to mission/unit_status.h
enum class RestoreMode : int;

class SceneRegistry : public engine::Behaviour {
public:
    // The registry of the running scene, set when it starts; reads as none once its scene is gone.
    static inline engine::EngineStatic<engine::Ref<SceneRegistry>> instance;

    std::vector<engine::Ref<RegisteredUnit>> units;
    std::vector<engine::Ref<GoalZone>> goalZones;
    engine::Ref<MissionManager> missionManager;
    engine::Ref<RegisteredRadioHub> airwavesHub;
    engine::Ref<MapPenDrawing> penDrawing;
    engine::Ref<ObjectiveTracker> objectiveTracker;
    engine::Ref<MapPointRegistry> mapPointRegistry;
    std::vector<engine::Ref<RegisteredSupplyBase>> supplyBases;
    std::vector<engine::Ref<UnitSpawner>> unitSpawners;
    engine::Ref<MapGrid> mapGrid;
    engine::Ref<RegisteredComposer> messageComposer;
    std::vector<engine::Ref<engine::Component>> hubRegistrants;  // the radio dialogues
    std::vector<engine::Ref<MapToken>> mapTokens;
    std::vector<engine::Ref<SwitchableObject>> switchables;
    std::vector<engine::Ref<RandomPlacement>> randomPlacements;
    std::vector<engine::Ref<RegisteredPatrolRoute>> patrolRoutes;
    std::vector<engine::Ref<RegisteredMineField>> mineFields;
    engine::Ref<SceneSetup> quickBattleSetup;  // set in the scene, may be empty

    template <class V>
    void Fields(V& v) {
        v("quickBattleSetup", quickBattleSetup);
    }

    // Runs first in its scene.
    int ExecutionOrder() const override { return -1000; }

    // Registration, called by the registrants' RegisterWith.
    void RegisterUnit(RegisteredUnit& unit);
    void RegisterGoalZone(GoalZone& zone);
    void RegisterSupplyBase(RegisteredSupplyBase& base);
    void RegisterUnitSpawner(UnitSpawner& spawner);
    void RegisterMessageWidget(engine::Component& dialogue);
    void RegisterMapToken(MapToken& token);
    void RegisterSavable(SwitchableObject& switchable);
    void RegisterRandomPlacement(RandomPlacement& placement);
    void RegisterPatrolRoute(RegisteredPatrolRoute& route);
    void RegisterMineField(RegisteredMineField& field);
    void SetMissionManager(MissionManager& manager);
    void SetAirwavesHub(RegisteredRadioHub& hub);
    void SetPenDrawing(MapPenDrawing& drawing);
    void SetObjectiveTracker(ObjectiveTracker& tracker);
    void SetMapPointRegistry(MapPointRegistry& registry);
    void SetMapGrid(MapGrid& grid);
    void SetMessageComposer(RegisteredComposer& composer);

    // A unit created at run time: appended to the instance's units and spawned at once. Without
    // a registry logs an error.
    static void RegisterSpawnedUnit(RegisteredUnit& unit);
    // The static form of RegisterMapToken, for tokens created at run time; without a registry
    // logs an error.
    static void RegisterMapTokenStatic(MapToken& token);
    // Removes the token's first entry; without a registry logs an error.
    static void UnregisterMapToken(MapToken& token);

    // Units whose colliders overlap the sphere (centre in world units, radius in map units) or
    // the axis-aligned box (half extents in map units): one entry per overlapping collider, in
    // collider creation order, with carried, flying (helicopters in flight state 0) and
    // out-of-play units skipped on request. A new list per call. Needs no registry.
    static std::vector<engine::Ref<RegisteredUnit>> FindUnitsInRadius(bool skipCarried, bool skipFlying,
                                                                      bool skipOutOfPlay, float x, float y, float z,
                                                                      float radius);
    static std::vector<engine::Ref<RegisteredUnit>> FindUnitsInBox(bool skipCarried, bool skipFlying,
                                                                   bool skipOutOfPlay, float x, float y, float z,
                                                                   float hx, float hy, float hz);
    // The first registered unit with the unit id / with the campaign id of its stats view;
    // null when none or without a registry. Unit id 0 means "no unit" and finds none.
    static RegisteredUnit* FindUnitById(int id);
    static RegisteredUnit* FindUnitByIdA(int value);
    // The registered units whose id is in ids, in registry order, each once (id 0 is no unit).
    static std::vector<engine::Ref<RegisteredUnit>> IdsToUnits(const std::vector<int>& ids);
    // The ids of the given units in the given order (units that are gone are skipped).
    static std::vector<int> UnitsToIds(const std::vector<engine::Ref<RegisteredUnit>>& list);
    // The instance's units (empty without a registry).
    static const std::vector<engine::Ref<RegisteredUnit>>& Units();

    // The vocabulary of the voice commands, built afresh by each call from the registered units
    // whose radio operator is addressable (RadioOperator::IsAddressable), in registry order, and
    // from the registered dialogues. Texts are read in the current language. Each list is empty
    // without a registry. The radio side (comms/) builds A to E and the dialogues' side
    // (frontend/) builds F, through VoiceListSources (scene_registry_voice_lists.cpp).
    // A: one list per unit: its lines' spoken callsign, then their alternative callsigns.
    static std::vector<std::vector<std::string>> BuildRadioListA();
    // B: every unit's ignored words, repeats kept. Lines without that list add nothing and log a
    // warning that ends with their callsign (its first text).
    static std::vector<std::string> BuildRadioListB();
    // C, D, E: the names of the order-menu entries (the operator's own menu when it overrides
    // it), the names of their orders, and the words of those orders' word slots
    // (RadioOrder::AllWords); each text once, where it first appears.
    static std::vector<std::string> BuildRadioListC();
    static std::vector<std::string> BuildRadioListD();
    static std::vector<std::string> BuildRadioListE();
    // F: for each registered dialogue, the short names (DialogueOption::BuildShortName) of the
    // titled options exactly two levels below its object, in hierarchy order, repeats kept.
    static std::vector<std::string> BuildRadioListF();

    // The world state of the scene for a save record; none (with an error) without a registry
    // or without a mission manager. Defined with the world snapshot (world_snapshot.cpp).
    static std::optional<WorldSnapshot> CaptureWorld();
    // Pushes a snapshot back into the freshly started scene, in full or only its layout (replay
    // viewing). Nothing (with an error) without a registry or a mission manager.
    static void RestoreWorld(const WorldSnapshot& snapshot, RestoreMode mode);

    // The replay states of the registered units that differ from their first state (every
    // unit the first time it is asked), in registry order (RegisteredUnit::CaptureIfChanged).
    // Defined with the replay controller (replay_controller.cpp).
    std::vector<UnitReplayState> CollectReplayStates();
    // For each record in order, the first registered unit with its id takes it
    // (RegisteredUnit::ApplyStoredStatus). When no unit carries the id, the record's spawner
    // makes the unit at its prefab index and the new unit takes the record's id; a record whose
    // unit can be neither found nor made is dropped with a warning. Units without a record are
    // not touched.
    void ApplyReplayStates(const std::vector<UnitReplayState>& records);

    // The collection walk and the start-up sequence (run by Start; public for the editor's builder).
    void CollectSceneObjects();
    void InitializeScene();

protected:
    void Start() override;
    void Update() override;

private:
    void Collect(engine::GameObject& object, int depth);
    static std::vector<engine::Ref<RegisteredUnit>> FilterHits(const std::vector<engine::Ref<engine::Collider>>& hits,
                                                               bool skipCarried, bool skipFlying, bool skipOutOfPlay);
    // The unit on the collider's object (its first RegisteredUnit, as GetComponent finds it).
    static RegisteredUnit* UnitOf(const engine::Collider& collider);

    // Kept by the registry for the spatial queries that every unit makes at each behaviour
    // step: the colliders found (a buffer reused by each query), and per component type
    // whether it is a RegisteredUnit (a contact check sees a hundred colliders, and casting each
    // of their components would cost more than the query).
    std::vector<engine::Ref<engine::Collider>> hitBuffer_;
    std::unordered_map<const std::type_info*, bool> unitTypes_;
};

}  // namespace game
