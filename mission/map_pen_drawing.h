// MapPenDrawing: the pen layer drawn over the map picture. So far only what the scene registry
// drives: its start-up and its frame step.
#pragma once

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class MapPenDrawing : public engine::Behaviour, public SceneRegistrant {
public:
    // SceneRegistry::SetPenDrawing (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up, run once by the scene registry (virtual so tests can record the call).
    virtual void Setup();
    // Frame step, run by the scene registry while the mission runs.
    virtual void FrameStep();
    // Re-reads the map picture after the map grid changed it (the pen itself comes later).
    virtual void ResetTexture() {}
};

}  // namespace game
