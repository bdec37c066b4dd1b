// SceneRegistry::CaptureWorld and RestoreWorld: the world snapshot's side of the scene registry.
#include "foundation/world_snapshot.h"

#include "mission/goal_zone.h"
#include "mission/mission_manager.h"
#include "mission/objective_tracker.h"
#include "mission/scene_registry.h"
#include "mission/switchable_object.h"
#include "platform/core/debug.h"

namespace game {

std::optional<WorldSnapshot> SceneRegistry::CaptureWorld() {
    if (!instance) {
        engine::Debug::LogError("SceneRegistry.CaptureWorld: no scene registry; no world state captured");
        return std::nullopt;
    }
    WorldSnapshot snapshot;
    SceneRegistry& r = *instance;
    if (!r.missionManager) {
        engine::Debug::LogError("SceneRegistry.CaptureWorld: the registry has no mission manager; no world state captured");
        return std::nullopt;
    }
    if (r.objectiveTracker) snapshot.objectiveStates = r.objectiveTracker->CaptureState();
    for (const auto& s : r.switchables) {
        if (s) snapshot.switchableStates.push_back({s->GetId(), s->IsOn()});
    }
    for (const auto& zone : r.goalZones) {
        if (zone) snapshot.goalZoneStates.push_back(zone->CaptureState());
    }
    return snapshot;
}

void SceneRegistry::RestoreWorld(const WorldSnapshot& snapshot, int mode) {
    if (!instance) {
        engine::Debug::LogError("SceneRegistry.RestoreWorld: no scene registry; nothing restored");
        return;
    }
    SceneRegistry& r = *instance;
    if (!r.missionManager) {
        engine::Debug::LogError("SceneRegistry.RestoreWorld: the registry has no mission manager; nothing restored");
        return;
    }
    for (const auto& s : r.switchables) {
        if (!s) continue;
        for (const SwitchableState& state : snapshot.switchableStates) {
            if (state.id == s->GetId()) {
                s->Switch(state.state);
                break;
            }
        }
    }
    // A replay viewing restores only the scene layout; its frames drive the rest.
    if (mode & 1) return;
    if (r.objectiveTracker) r.objectiveTracker->RestoreState(snapshot.objectiveStates);
    for (const auto& zone : r.goalZones) {
        if (!zone) continue;
        for (const GoalZoneRecord& record : snapshot.goalZoneStates) {
            if (record.id == zone->GetId()) {
                zone->RestoreState(record);
                break;
            }
        }
    }
}

}  // namespace game
