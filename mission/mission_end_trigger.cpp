/*
 * Runs one objective's countdown and its outcome. The tracker calls in at its own interval, and
 * only an armed trigger counts those calls; Fire can also be called directly and does not look at
 * the countdown.
 */
#include "mission/mission_end_trigger.h"

#include "foundation/mission_clock.h"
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
    // The test comes before the counting, so firing takes one check more than the count: with
    // delay 3, interval 1 and speed 1 the first three checks bring elapsed to 3 and the fourth
    // fires.
    if (delay <= elapsed) {
        Fire();
        armed = false;
    } else {
        // The checks come at intervals of frame time; what they count is mission time, as every
        // other timer of the mission's rules does (the time limit's goal zone among them).
        const float interval = tracker ? tracker->GetInterval() : ObjectiveTracker::kFallbackInterval;
        elapsed += interval * static_cast<float>(MissionClock::GetSpeed());
    }
}

void MissionEndTrigger::Fire() {
    // The object goes off before the outcome, so listeners already find it inactive.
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
    // Cleared after the event, so its listeners can still read the old count.
    elapsed = 0.0f;
}

void MissionEndTrigger::WinMission() { MissionManager::FinishWon(); }

void MissionEndTrigger::LoseMission() { MissionManager::FinishLost(); }

}  // namespace game
