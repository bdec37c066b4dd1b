// SupplySourceUnit: the module of a supply unit that serves the units around it. Every interval
// game seconds (the first delivery at once) it refills the ammunition -- and, with suppliesFuel,
// the fuel -- of the first unit of its own side within its radius that needs it, and reports the
// delivery; at most one unit per interval. The unit gives it the unit at spawn and ticks it
// every frame; it takes its enabled flag from the stats when it starts.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/supply_source_unit_stats.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class SupplySourceUnit : public UnitModule {
public:
    std::shared_ptr<SupplySourceUnitStats> stats;  // scene
    float countdown = 0.0f;
    bool enabled = false;
    engine::Ref<UnitController> unit;

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
    }

    virtual void SetUnit(UnitController& owner);
    int TickOrder() const override { return 500; }
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;
    // enabled = enabledAtStart.
    void Start() override;
    // While enabled: the delivery when the countdown has run out (then it restarts), and the
    // countdown runs down by the game step.
    void Tick() override;
    // Designer hooks.
    void Enable() { enabled = true; }
    void Disable() { enabled = false; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }
    // The status record's name of the enabled flag.
    bool GetFlag() const { return enabled; }
    void SetFlag(bool value) { enabled = value; }
    // Ammunition below 0.9, or, with suppliesFuel, fuel below 0.9 (a fuel module): absolute
    // levels, not shares of the unit's maxima.
    bool NeedsAreaSupply(const UnitController& other) const;

private:
    void Deliver();
};

}  // namespace game
