// SupplyBase: a base that resupplies units around it. So far only what the scene registry
// drives: the refresh from its settings at start-up and its frame step.
#pragma once

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class SupplyBase : public engine::Behaviour, public SceneRegistrant {
public:
    // SceneRegistry::RegisterSupplyBase (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up: reads its values from its settings (virtual so tests can record the call).
    virtual void RefreshFromAsset();
    // Frame step, run by the scene registry while the mission runs and the base is active.
    virtual void Tick();
};

}  // namespace game
