/*
 * Compares the passed manager's elapsed times and the static loss counters with the enabled
 * limits; a time equal to its limit fails, while equal loss counts pass.
 */
#include "mission/win_condition_events.h"

#include "mission/mission_manager.h"

namespace game {

void WinConditionEvents::OnMissionWon(MissionManager& manager) {
    if (!MissionManager::IsMissionWon()) return;
    if (checkRealTime && manager.GetElapsedRealSeconds() < realTimeLimit) onConditionMet.Invoke();
    if (checkGameTime && manager.GetGameSeconds() < gameTimeLimit) onConditionMet.Invoke();
    if (checkLosses && MissionManager::GetCounterA2() <= killedLimit && MissionManager::GetCounterA1() <= woundedLimit)
        onConditionMet.Invoke();
}

}  // namespace game
