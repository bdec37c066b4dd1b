// MineTarget: the module through which mine fields hit a unit. The unit gives it the unit at spawn.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class MineTarget : public UnitModule {
public:
    engine::Ref<UnitController> unit;

    virtual void SetUnit(UnitController& owner);
    void SetUp(UnitController& owner) override { SetUnit(owner); }
};

}  // namespace game
