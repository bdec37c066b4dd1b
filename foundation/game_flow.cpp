#include "foundation/game_flow.h"

#include "platform/core/debug.h"

namespace game {

void GameFlow::ReloadProfile() {
    engine::Debug::LogWarning("GameFlow.ReloadProfile: no profile store yet; the settings keep their asset values");
}

}  // namespace game
