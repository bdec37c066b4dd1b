// QuickBattleSceneSetup: the battle scene's component that takes over the choices of the
// quick-battle setup screen. So far only the call the scene registry makes at start-up.
#pragma once

#include "platform/core/component.h"

namespace game {

class QuickBattleSceneSetup : public engine::Behaviour {
public:
    // Copies the chosen settings and raises the matching designer events (virtual so tests can
    // record the call).
    virtual void Apply();
};

}  // namespace game
