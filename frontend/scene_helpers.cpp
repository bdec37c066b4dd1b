/*
 * Holds the bodies of small helpers that pass a designer's call on to the engine or the game
 * state.
 */
#include "frontend/scene_helpers.h"

#include "foundation/game_state_flags.h"
#include "mission/pointer_manager.h"
#include "platform/core/transform.h"
#include "platform/servers/browser.h"

namespace game {

void DestroyChildrenOf(engine::GameObject& parent) {
    engine::Transform& t = parent.transform();
    // Counting down keeps the remaining indices valid even if a child leaves the list at once.
    for (int i = t.childCount() - 1; i >= 0; --i) engine::Destroy(t.GetChild(i).gameObject());
}

void OpenUrlButton::Open() { engine::Browser::OpenURL(address); }

void GameHoldPanel::Hold() { GameStateFlags::SetFlag1(true); }

void GameHoldPanel::Release() {
    GameStateFlags::SetFlag1(false);
    PointerManager::ClearHover();
}

}  // namespace game
