// MedicUnit: the module of a medical unit that finds and treats wounded members of nearby units.
// The unit initialises it at spawn and ticks it every frame.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class MedicUnit : public UnitModule {
public:
    engine::Ref<UnitController> unit;

    virtual void Init(UnitController& owner);
    void SetUp(UnitController& owner) override { Init(owner); }
    void Tick() override;
    // The supplies used so far.
    int suppliesUsed = 0;
    int GetSuppliesUsed() const { return suppliesUsed; }
    void SetSuppliesUsed(int value) { suppliesUsed = value; }
};

}  // namespace game
