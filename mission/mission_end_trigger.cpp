#include "mission/mission_end_trigger.h"

#include "mission/map_token_spawner.h"
#include "mission/mission_manager.h"
#include "mission/objective_tracker.h"
#include "platform/core/transform.h"

namespace game {

void MissionEndTrigger::CheckFromTracker(ObjectiveTracker& checker) {
    tracker = &checker;
    if (armed) Advance();
}

void MissionEndTrigger::Advance() {
    if (delay <= elapsed) {
        Fire();
        armed = false;
    } else {
        elapsed += tracker ? tracker->GetInterval() : ObjectiveTracker::kFallbackInterval;
    }
}

void MissionEndTrigger::Fire() {
    gameObject().SetActive(false);
    if (mode == ObjectiveMode::Win) {
        MissionManager::FinishWon();
    } else if (mode == ObjectiveMode::Loss) {
        MissionManager::FinishLost();
    } else {
        onFired.Invoke();
    }
}

void MissionEndTrigger::Ping() {
    if (pingSelf) {
        const engine::Vector3 p = transform().position();
        MapTokenSpawner::SpawnAtPosition(p.x, p.y, p.z);
    }
    if (pingObjects) {
        for (const auto& object : objectsToPing) {
            if (!object) continue;
            const engine::Vector3 p = object->transform().position();
            MapTokenSpawner::SpawnAtPosition(p.x, p.y, p.z);
        }
    }
}

void MissionEndTrigger::ResetCountdown() {
    if (!silentReset) onCountdownReset.Invoke();
    elapsed = 0.0f;
}

void MissionEndTrigger::WinMission() { MissionManager::FinishWon(); }

void MissionEndTrigger::LoseMission() { MissionManager::FinishLost(); }

}  // namespace game
