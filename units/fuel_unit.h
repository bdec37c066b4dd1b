// FuelUnit: the fuel meter of a vehicle. It starts full (the stats view's maximum fuel), only
// goes down while the module consumes, and is refilled only by supply (SetFuel). The unit sets
// it up at spawn and ticks it late in its module order; crossing the low-supply threshold of the
// unit type's radio settings and running dry are reported over the unit's radio and raise
// onLow and onEmpty.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "units/fuel_unit_stats.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class FuelUnit : public UnitModule {
public:
    std::shared_ptr<FuelUnitStats> stats;  // scene
    float fuel = 1.0f;
    engine::Ref<UnitController> unit;
    // Switched by the hooks, or set each tick from the unit's moving state (consumesWhileMoving).
    bool consuming = false;
    float nextFuel = 0.0f;
    engine::Event<> onEmpty;
    engine::Event<> onLow;

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
        v("onEmpty", onEmpty);
        v("onLow", onLow);
    }

    // The unit, and the meter full.
    virtual void Init(UnitController& owner);
    int TickOrder() const override { return 800; }
    void SetUp(UnitController& owner) override { Init(owner); }
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;
    void ApplyReplayStatus(const UnitStatus& status) override;
    // The consumption decision, then, unless the unit type consumes nothing, one step of
    // consumption: rate / fuel-use divisor x game step, clamped to [0, maximum], with the low
    // report (and onLow) when the level falls to the threshold and the empty report (and
    // onEmpty, also without a radio) when it reaches 0. A divisor of 0 or less is a set-up
    // fault: logged once, and counted as 1.
    void Tick() override;
    // Fuel above 0.
    virtual bool HasFuel() const;
    float GetFuel() const { return fuel; }
    // Refuels to the value, silently -- unless the unit type consumes no fuel, whose level
    // stays as it is. Supply and the status apply call it.
    void SetFuel(float value);
    // Designer hooks of a module that does not consume while moving.
    void StartConsuming() { consuming = true; }
    void StopConsuming() { consuming = false; }

private:
    float FuelUseDivisor();
    bool divisorLogged_ = false;
};

}  // namespace game
