// One group of RegisterMissionTypes(); the groups are listed in register_types_parts.h.
#include "mission/register_types_parts.h"

#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "mission/objective_tracker.h"
#include "mission/registered_parts.h"
#include "mission/registered_unit.h"
#include "mission/win_condition_events.h"
#include "platform/core/type_registry.h"

namespace game {

// MissionStats goes in as an asset, the other two types as components. Only MissionManager has
// hooks, each pairing a string with a member function.
void RegisterMissionFlowTypes() {
    // The reference matters: plain auto would ask for a copy, and types added to a copy would not
    // reach the registry.
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<MissionStats>("MissionStats");
    r.RegisterComponent<MissionManager>("MissionManager")
        .Hook("BeginMission", &MissionManager::BeginMission)
        .Hook("AddScoreFromUi", &MissionManager::AddScoreFromUi)
        .Hook("ResetTimers", &MissionManager::ResetTimers);
    r.RegisterComponent<WinConditionEvents>("WinConditionEvents");
    r.RegisterComponent<ObjectiveTracker>("ObjectiveTracker");
}

}  // namespace game
