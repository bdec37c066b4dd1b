// CustomMissionBuilder: turns the user mission record of the current mission into the objects of
// the shared user-mission scene. Awake finds the scene's maps, its named roots, the start hook,
// the context and the mission manager; Start (before the scene registry collects the scene, so
// the built objects are registered as a designer's would be) gives the mission its two texts,
// keeps the chosen map and builds. For a built-in mission it does nothing.
//
// The build reserves one inactive placeholder per linkable id, then fills the record lists in a
// fixed order of passes so that every link resolves when it is set: markers, map points,
// dialogues, groups, options, props, units, end triggers, the start signal, events, spawn and
// point groups, then the events' links and the options' events. Objects refer to each other
// through idMap; the listeners the build adds (activating an event, completing a zone) look
// their targets up there when they fire. A record that names a missing id, prefab or group is
// skipped with one log line and the build goes on.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/custom_mission_context.h"
#include "foundation/event_channel_listener.h"
#include "frontend/dialogue_group.h"
#include "frontend/dialogue_option.h"
#include "frontend/radio_dialogue.h"
#include "frontend/random_spawn_points.h"
#include "mission/editor_mission_data.h"
#include "mission/goal_zone.h"
#include "mission/map_grid.h"
#include "mission/mission_manager.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "units/patrol_route.h"

namespace game {

class CustomMissionBuilder : public engine::Behaviour {
public:
    // The named roots of the user-mission scene, found by name in Awake.
    static constexpr const char* kUnitRoot = "User units";
    static constexpr const char* kDialogueRoot = "User dialogues";
    static constexpr const char* kPlacedObjectRoot = "User props";
    static constexpr const char* kLayeredRoot = "User layered props";
    static constexpr const char* kEndTriggerRoot = "User objectives";
    static constexpr const char* kZoneRoot = "User zones";
    static constexpr const char* kChanceRoot = "User chances";
    static constexpr const char* kFollowRoot = "User followers";
    static constexpr const char* kUnitActionRoot = "User unit orders";
    static constexpr const char* kObjectiveRoot = "User objective entries";
    static constexpr const char* kStartHook = "User mission start";
    static constexpr const char* kSpawnGroupRoot = "User spawn groups";
    static constexpr const char* kPointGroupRoot = "User routes";
    static constexpr const char* kLayeredAltRoot = "User smoke";
    // Names given to built objects that have none of their own.
    static constexpr const char* kObjectiveEntryName = "Objective entry";
    static constexpr const char* kFollowerName = "Follower";
    static constexpr const char* kLeashName = "Leash";
    static constexpr const char* kAiOrderName = "AI target order";
    static constexpr const char* kUnitOptionName = "Unit options";
    static constexpr const char* kSpawnPointName = "Spawn point";
    static constexpr const char* kGroupedPointName = "Route point";
    // Every placed prop is tinted with this colour.
    static constexpr engine::Color kPlacedObjectColour{0.78f, 0.72f, 0.54f, 1.0f};
    // The trigger radius of a route point (world units), so that a unit on the route reaches it.
    static constexpr float kRoutePointRadius = 0.03f;

    engine::Ref<engine::GameObject> mapsHolder;
    engine::Ref<engine::GameObject> unitRoot;
    std::vector<engine::Ref<MapGrid>> maps;
    engine::Ref<engine::GameObject> mapPointRoot;
    engine::Ref<engine::GameObject> dialogueRoot;
    engine::Ref<engine::GameObject> placedObjectRoot;
    engine::Ref<engine::GameObject> layeredRoot;
    engine::Ref<engine::GameObject> endTriggerRoot;
    engine::Ref<engine::GameObject> zoneRoot;
    engine::Ref<engine::GameObject> chanceRoot;
    engine::Ref<engine::GameObject> followRoot;
    engine::Ref<engine::GameObject> unitActionRoot;
    engine::Ref<engine::GameObject> objectiveRoot;
    engine::Ref<EventChannelListener> startHook;
    engine::Ref<engine::GameObject> spawnGroupRoot;
    engine::Ref<engine::GameObject> pointGroupRoot;
    engine::Ref<engine::GameObject> layeredAltRoot;
    engine::Ref<CustomMissionContext> context;
    engine::Ref<MissionManager> missionManager;
    std::map<int, engine::Ref<RadioDialogue>> dialoguesById;
    std::map<int, engine::Ref<DialogueGroup>> dialogueGroupsById;
    std::map<int, engine::Ref<DialogueOption>> dialogueOptionsById;
    std::map<int, engine::Ref<RandomSpawnPoints>> spawnGroupsById;
    std::map<int, engine::Ref<PatrolRoute>> pointGroupsById;
    std::map<int, engine::Ref<GoalZone>> zonesById;
    std::map<int, engine::Ref<engine::GameObject>> idMap;

    template <class V>
    void Fields(V&) {}

    // Keeps map index and destroys the others at once; the kept map becomes the map grid
    // instance and is activated. An index outside the maps leaves every map (one warning).
    void SelectMap(int index);
    // Builds the record's objects, in the order above.
    void Build(const EditorMissionData& mission);

    void RaiseEndChannelA();
    void RaiseEndChannelB();
    void RaiseEndChannelC();
    void RaiseZoneText(const std::string& text);

    // Runs first, so the scene registry finds the built mission when it collects the scene.
    int ExecutionOrder() const override { return -1100; }

protected:
    void Awake() override;
    void Start() override;

private:
    struct FirstMade {
        engine::Ref<engine::GameObject> object;
        std::string name;  // as the prefab names it
    };

    // An object of the prefab (a warning naming what needed it when it cannot be made).
    engine::GameObject* MakePrefab(const std::string& prefab, const char* what);
    // The object of id, or null with one log line naming what needed it.
    engine::GameObject* Lookup(int id, const char* what);
    // The objects of the ids, in order; ids naming nothing are left out (logged).
    std::vector<engine::Ref<engine::GameObject>> Objects(const std::vector<int>& ids, const char* what);
    std::shared_ptr<TextObject> SingleText(const std::string& text) const;
    // Activates the object idMap holds for id, when there is one.
    void ActivateId(int id);

    void BuildPlaceholders(const EditorMissionData& m);
    void BuildMapMarkers(const EditorMissionData& m);
    void BuildMapPoints(const EditorMissionData& m);
    void BuildDialogues(const EditorMissionData& m);
    void BuildDialogueGroups(const EditorMissionData& m);
    void BuildDialogueOptions(const EditorMissionData& m);
    void BuildPlacedObjects(const EditorMissionData& m);
    void BuildLayeredObjects(const EditorMissionData& m);
    void BuildPlacedUnits(const EditorMissionData& m);
    void BuildMapNotes(const EditorMissionData& m);
    void BuildEvents(const EditorMissionData& m);
    void BuildSpawnGroups(const EditorMissionData& m);
    void BuildSpawnPoints(const EditorMissionData& m);
    void BuildPointGroups(const EditorMissionData& m);
    void BuildGroupedPoints(const EditorMissionData& m);
    void LinkEvents(const EditorMissionData& m);
    void LinkDialogueOptions(const EditorMissionData& m);

    std::map<std::string, FirstMade> firstMade_;
};

}  // namespace game
