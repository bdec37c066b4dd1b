#include "foundation/game_flow.h"

#include "foundation/missing_instance.h"
#include "platform/core/debug.h"

namespace game {

void GameFlow::ReloadProfile() {
    engine::Debug::LogWarning("GameFlow.ReloadProfile: no profile store yet; the settings keep their asset values");
}

void GameFlow::LoadScene(const std::string&, int, bool, bool) { LogMissingInstance("GameFlow", "LoadScene"); }

}  // namespace game
