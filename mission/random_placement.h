// RandomPlacement: moves designer-chosen objects to random spawn points at mission start. So far
// only its registration with the scene registry (the world snapshot keeps its choices).
#pragma once

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class RandomPlacement : public engine::Behaviour, public SceneRegistrant {
public:
    // SceneRegistry::RegisterRandomPlacement (this).
    void RegisterWith(SceneRegistry* registry) override;
};

}  // namespace game
