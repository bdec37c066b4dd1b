// One group of RegisterMissionTypes(); the groups are listed in register_types_parts.h.
#include "mission/register_types_parts.h"

#include "mission/goal_zone.h"
#include "mission/map_token_spawner.h"
#include "mission/mission_end_trigger.h"
#include "mission/objective_marker.h"
#include "mission/objectives_list_panel.h"
#include "mission/registered_parts.h"
#include "mission/registered_unit.h"
#include "platform/core/type_registry.h"

namespace game {

// All five types are components, and MapTokenSpawner is the one without hooks.
void RegisterMissionObjectiveTypes() {
    auto& r = engine::TypeRegistry::Get();
    // Two hook names differ from their methods: WinMission is bound to WinMissionHook and
    // LoseMission to LoseMissionHook. The string is the registered name, so a method can be
    // renamed if the pointer beside it follows, while changing the string changes the name that
    // callers of the hook must use.
    r.RegisterComponent<MissionEndTrigger>("MissionEndTrigger")
        .Hook("SetArmed", &MissionEndTrigger::SetArmed)
        .Hook("ResetCountdown", &MissionEndTrigger::ResetCountdown)
        .Hook("RaiseCustom", &MissionEndTrigger::RaiseCustom)
        .Hook("Fire", &MissionEndTrigger::Fire)
        .Hook("Ping", &MissionEndTrigger::Ping)
        .Hook("WinMission", &MissionEndTrigger::WinMissionHook)
        .Hook("LoseMission", &MissionEndTrigger::LoseMissionHook);
    r.RegisterComponent<ObjectiveMarker>("ObjectiveMarker")
        .Hook("OnClick", &ObjectiveMarker::OnClick)
        .Hook("RemoveIfInactive", &ObjectiveMarker::RemoveIfInactive)
        .Hook("PingIfWanted", &ObjectiveMarker::PingIfWanted)
        .Hook("DestroySelf", &ObjectiveMarker::DestroySelf);
    r.RegisterComponent<ObjectivesListPanel>("ObjectivesListPanel")
        .Hook("RefreshTexts", &ObjectivesListPanel::RefreshTexts)
        .Hook("Rebuild", &ObjectivesListPanel::Rebuild);
    r.RegisterComponent<MapTokenSpawner>("MapTokenSpawner");
    // SetSatisfied and SetSatisfiedQuiet are bound as separate hooks, so the choice between them
    // is made by name.
    r.RegisterComponent<GoalZone>("GoalZone")
        .Hook("Complete", &GoalZone::Complete)
        .Hook("SetSatisfied", &GoalZone::SetSatisfied)
        .Hook("SetSatisfiedQuiet", &GoalZone::SetSatisfiedQuiet)
        .Hook("Disable", &GoalZone::Disable);
}

}  // namespace game
