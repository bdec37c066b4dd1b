// TimedProgress: the unit's map marker and callsign label, gliding in and out over time. The unit
// gives it the unit at spawn, then runs its initialisation, and ticks it every frame.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class UnitController;

class TimedProgress : public engine::Behaviour {
public:
    engine::Ref<UnitController> unit;

    virtual void SetUnit(UnitController& owner);
    // Initialisation after the unit is set.
    virtual void Init();
    virtual void Tick();
};

}  // namespace game
