// MineField: an area that harms or alarms units that enter it. So far only what the scene
// registry drives: the armed flag's refresh at start-up and its frame step.
#pragma once

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class MineField : public engine::Behaviour, public SceneRegistrant {
public:
    // SceneRegistry::RegisterMineField (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up: its armed flag from its settings (virtual so tests can record the call).
    virtual void RefreshFlag();
    // Frame step, run by the scene registry while the mission runs and the field is active.
    virtual void TickIfActive();
};

}  // namespace game
