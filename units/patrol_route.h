// PatrolRoute: waypoints a unit walks along. So far only its registration with the scene
// registry.
#pragma once

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class PatrolRoute : public engine::Behaviour, public SceneRegistrant {
public:
    // SceneRegistry::RegisterPatrolRoute (this).
    void RegisterWith(SceneRegistry* registry) override;
};

}  // namespace game
