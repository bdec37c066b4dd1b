/*
 * Each frame, folds two global block conditions into one button's interactable flag.
 */
#include "frontend/button_interactable_gate.h"

#include "foundation/game_state_flags.h"
#include "mission/mission_manager.h"

namespace game {

void ButtonInteractableGate::Update() {
    if (!button) return;
    const bool blocked = GameStateFlags::GetFlag8() || MissionManager::GetAssetFlagB();
    // Equal values mean the button is in the wrong state, since interactable should be the
    // opposite of blocked.
    if (button->interactable == blocked) button->interactable = !blocked;
}

}  // namespace game
