/*
 * Restores, tests and initialises the gate's flag.
 */
#include "units/saved_event_gate.h"

#include "mission/mission_manager.h"

namespace game {

void SavedEventGate::Switch(bool on) {
    state = on;
    restored = true;
}

void SavedEventGate::Raise() {
    // A raise that is held back is dropped, not kept until the mission is won.
    if (onlyWhenWon && !MissionManager::IsMissionWon()) return;
    if (state) onRaised.Invoke();
}

void SavedEventGate::Start() {
    if (!restored) state = initialState;
}

}  // namespace game
