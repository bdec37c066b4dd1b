// BaseClientUnit: the module of a unit that supply bases resupply. The unit gives it the unit at
// spawn; the supply bases drive it.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class BaseClientUnit : public UnitModule {
public:
    engine::Ref<UnitController> unit;

    virtual void SetUnit(UnitController& owner);
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    // The client's flag and its supply level, as the supply bases keep them.
    bool clientFlag = false;
    float supplyLevel = 0.0f;
    bool GetFlag() const { return clientFlag; }
    void SetFlag(bool value) { clientFlag = value; }
    float GetSupplyLevel() const { return supplyLevel; }
    void SetSupplyLevel(float value) { supplyLevel = value; }
};

}  // namespace game
