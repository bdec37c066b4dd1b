// RadioDialogue: a scripted radio dialogue with options for the player. So far only its
// registration with the scene registry, which lists it among the hub registrants.
#pragma once

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class RadioDialogue : public engine::Behaviour, public SceneRegistrant {
public:
    // SceneRegistry::RegisterMessageWidget (this).
    void RegisterWith(SceneRegistry* registry) override;
};

}  // namespace game
