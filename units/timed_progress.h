// TimedProgress: the unit's map marker and callsign label, gliding in and out over time. The unit
// gives it the unit at spawn, then runs its initialisation, and ticks it every frame.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class TimedProgress : public UnitModule {
public:
    engine::Ref<UnitController> unit;

    virtual void SetUnit(UnitController& owner);
    // Initialisation after the unit is set.
    virtual void Init();
    // Given the unit, then its own initialisation.
    void SetUp(UnitController& owner) override {
        SetUnit(owner);
        Init();
    }
    void Tick() override;
    // Shows the unit's map label: 1 with its callsign, side and kind, 0 in the unidentified
    // form. The radio's reports call it; it changes nothing until the marker itself is built.
    virtual void SetState(int /*state*/) {}
};

}  // namespace game
