// FuelUnit: the module of a unit that uses fuel while it moves. The unit initialises it at spawn,
// ticks it every frame and asks it whether fuel is left.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class FuelUnit : public UnitModule {
public:
    engine::Ref<UnitController> unit;
    float fuel = 1.0f;

    virtual void Init(UnitController& owner);
    void SetUp(UnitController& owner) override { Init(owner); }
    void Tick() override;
    // Fuel above 0.
    virtual bool HasFuel() const;
    float GetFuel() const { return fuel; }
    // A unit type that consumes no fuel keeps its level (false until the fuel stats are in).
    virtual bool GetNoConsumption() const { return false; }
    // Sets the level, unless the unit consumes no fuel.
    void SetFuel(float value) {
        if (!GetNoConsumption()) fuel = value;
    }
};

}  // namespace game
