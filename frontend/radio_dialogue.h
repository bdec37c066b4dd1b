// RadioDialogue: a scripted radio dialogue with options for the player. It registers with the
// scene registry among the hub registrants; the airwaves hub opens it when its turn comes. So far
// only what the hub calls; the dialogue's groups and options come with the scripted dialogues.
#pragma once

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class RadioDialogue : public engine::Behaviour, public SceneRegistrant {
public:
    // SceneRegistry::RegisterMessageWidget (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Opens the dialogue's current group (called by the hub when the dialogue's turn comes).
    // Nothing until the dialogue groups are built; virtual so tests can record the call.
    virtual void OpenCurrentGroup() {}
};

}  // namespace game
