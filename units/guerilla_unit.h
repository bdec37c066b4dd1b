// GuerillaUnit: the module of a unit that hides and lays mines. The unit initialises it at spawn
// and ticks it every frame.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class GuerillaUnit : public UnitModule {
public:
    engine::Ref<UnitController> unit;

    virtual void Init(UnitController& owner);
    void SetUp(UnitController& owner) override { Init(owner); }
    void Tick() override;
};

}  // namespace game
