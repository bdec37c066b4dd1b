// MineTarget: the unit module through which mine fields reach a unit: only units that carry it
// set a field off. The unit gives it the unit at spawn.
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
    int TickOrder() const override { return 750; }
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    // The mine went off: the unit's salvo event, `attempts` hit rolls of `power` and `chance`
    // without attacker, then (unless silent) one report: hit when any roll hit, else no hit.
    void TakeMineHits(bool silent, int attempts, float power, float chance);
    // The unit escaped the mine: its other-fire event and (unless silent) the avoided report.
    void ReportMineMiss(bool silent);
};

}  // namespace game
