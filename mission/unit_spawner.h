// UnitSpawner: creates units at run time. So far only what the scene registry drives: the shared
// spawner list's reset, each spawner's registration and its frame step.
#pragma once

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class UnitSpawner : public engine::Behaviour, public SceneRegistrant {
public:
    // SceneRegistry::RegisterUnitSpawner (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Empties the spawners' shared list (scene start-up, before the spawners register).
    static void ClearAll();
    // Joins the shared list and sets the first timer (virtual so tests can record the call).
    virtual void Register();
    // Frame step, run by the scene registry while the mission runs and the object is active.
    virtual void Tick();
};

}  // namespace game
