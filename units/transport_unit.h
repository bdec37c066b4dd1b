// TransportUnit: the module of a transporter -- loading, carrying and setting down passengers.
// The unit gives it the unit at spawn, ticks it every frame and makes it release its cargo when
// the unit is taken out of play.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include <vector>
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class TransportUnit : public UnitModule {
public:
    engine::Ref<UnitController> unit;

    virtual void SetUnit(UnitController& owner);
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    void Tick() override;
    // Ends an unloading and sets the passengers down; silent: without a report.
    virtual void FinishUnloading(bool silent);
    // The transporter was hit (attacker may be none); its cargo's share comes with the module.
    virtual void OnHit(UnitController* attacker);
    // The units on board, in boarding order.
    std::vector<engine::Ref<UnitController>> cargo;
    const std::vector<engine::Ref<UnitController>>& GetCargo() const { return cargo; }
    void SetCargo(std::vector<engine::Ref<UnitController>> units) { cargo = std::move(units); }
};

}  // namespace game
