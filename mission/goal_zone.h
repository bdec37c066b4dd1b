// GoalZone: an area or condition that completes an objective. So far only what the scene
// registry drives: its (empty) start-up and its frame step.
#pragma once

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class GoalZone : public engine::Behaviour, public SceneRegistrant {
public:
    // SceneRegistry::RegisterGoalZone (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up call of the scene registry; does nothing (virtual so tests can record it).
    virtual void Init();
    // Frame step, run by the scene registry while the mission runs and the zone is active.
    virtual void Tick();
};

}  // namespace game
