// QuickBattleSceneSetup: the battle scene's component that takes over the choices of the
// quick-battle setup screen. So far only the call the scene registry makes at start-up.
#pragma once

#include "mission/registered_parts.h"
#include "platform/core/component.h"

namespace game {

class QuickBattleSceneSetup : public SceneSetup {
public:
    // Copies the chosen settings and raises the matching designer events (virtual so tests can
    // record the call).
    void Apply() override;
};

}  // namespace game
