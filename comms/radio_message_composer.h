// RadioMessageComposer: turns order entries into radio messages; the airwaves hub keeps it as
// its composer. So far only its registration with the scene registry and the hand-over to the
// hub at the registry's start-up.
#pragma once

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class RadioMessageComposer : public engine::Behaviour, public SceneRegistrant {
public:
    // Stores this composer as the registry's message composer; the registrant operation the
    // registry's collection walk calls. A null registry logs an error.
    void SetRegistry(SceneRegistry* registry);
    void RegisterWith(SceneRegistry* registry) override { SetRegistry(registry); }
    // Hands this composer to the airwaves hub; nothing without a hub (virtual so tests can
    // record the call).
    virtual void Register();
};

}  // namespace game
