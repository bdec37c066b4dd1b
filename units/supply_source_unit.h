// SupplySourceUnit: the module of a unit that delivers supplies to units near it. The unit gives
// it the unit at spawn and ticks it every frame.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class SupplySourceUnit : public UnitModule {
public:
    engine::Ref<UnitController> unit;

    virtual void SetUnit(UnitController& owner);
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    void Tick() override;
    // The source's flag.
    bool sourceFlag = false;
    bool GetFlag() const { return sourceFlag; }
    void SetFlag(bool value) { sourceFlag = value; }
};

}  // namespace game
