// HeliUnit: the helicopter module -- flight state (airborne or landed), take-off on a move order
// and landing on arrival. The unit gives it the unit at spawn; it has no per-frame tick.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/heli_unit_stats.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class HeliUnit : public UnitModule {
public:
    // The helicopter's own stats asset, holding its flight state.
    std::shared_ptr<HeliUnitStats> stats;
    engine::Ref<UnitController> unit;

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
    }

    virtual void SetUnit(UnitController& owner);
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    // Flight state 0 at once, without any check (a move order or a send-to).
    virtual void TakeOff();
    // The unit's arrival: the automatic landing.
    virtual void OnArrival();
    // Airborne without a stats asset.
    FlightState GetFlightState() const { return stats ? stats->flightState : FlightState::Airborne; }

    // The flight state the module was asked for, and whether landing is refused here.
    FlightState requestedState = FlightState::Airborne;
    bool landingBlocked = false;
    // Stores the flight state (in the stats asset, as GetFlightState reads it).
    virtual void SetFlightState(FlightState state) {
        if (stats) stats->flightState = state;
    }
    FlightState GetRequestedState() const { return requestedState; }
    void SetRequestedState(FlightState state) { requestedState = state; }
    bool IsLandingBlocked() const { return landingBlocked; }
    void SetLandingBlocked(bool value) { landingBlocked = value; }
};

}  // namespace game
