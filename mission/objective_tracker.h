// ObjectiveTracker: checks the mission's objectives and end triggers. So far only what the scene
// registry drives: its start-up and its frame step.
#pragma once

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class ObjectiveTracker : public engine::Behaviour, public SceneRegistrant {
public:
    // SceneRegistry::SetObjectiveTracker (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up, run once by the scene registry (virtual so tests can record the call).
    virtual void Init();
    // Frame step, run by the scene registry while the mission runs.
    virtual void Tick();
};

}  // namespace game
