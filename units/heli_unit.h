// HeliUnit: the helicopter module. A helicopter is always airborne (flight state 0) or landed
// (1); the state sets the body's landed flag, the unit's three range overrides and -- through
// the stats view, which reads the HeliUnitStats -- its firepower and protection. A move order
// lifts it at once (TakeOff); at the end of the move it lands by itself where the landing rule
// allows (OnArrival). The radio's land and take-off orders go through the guarded change
// (SetFlightState), which needs a fuel module, a radio operator and, to take off, the take-off
// fuel minimum of the unit type's radio settings.
//
// The flight state lives in the stats asset, and loaded assets are shared read-only: when the
// module gets its unit it takes a run-time clone of `stats` and gives the unit a clone of its
// stats view whose heliStats is that clone, so two helicopters of one type fly on their own.
// The unit sets the module up at spawn; it has no per-frame tick.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "units/heli_unit_stats.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class HeliUnit : public UnitModule {
public:
    // Scene: the type's asset; once the module has its unit, its own clone of it.
    std::shared_ptr<HeliUnitStats> stats;
    // The last state asked for through SetFlightState (or the initial state).
    FlightState requestedState = FlightState::Airborne;
    engine::Event<> onAirborne;
    engine::Event<> onLanded;
    // Set by no-landing zones and restored with the unit's status: the helicopter cannot land.
    bool landingBlocked = false;
    engine::Ref<UnitController> unit;

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
        v("onAirborne", onAirborne);
        v("onLanded", onLanded);
    }

    // At spawn: the unit, the own stats clone and the unit's stats view onto it (a view that
    // names another helicopter asset is warned about; the module's asset wins).
    virtual void SetUnit(UnitController& owner);
    int TickOrder() const override { return 150; }
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;
    // With applyInitialState: the flight state and the requested state become initialState,
    // then the state is applied when the unit is set.
    void Start() override;

    // The radio's guarded change; true when the state was changed. requestedState takes the
    // state first. Refused: the state it already is; no fuel module or no radio operator (an
    // error each); landing where CanLand is false or while landingBlocked; taking off with fuel
    // below the take-off minimum.
    bool SetFlightState(FlightState state);
    // Flight state 0 at once, without any check (a move order, a send-to).
    virtual void TakeOff();
    // Flight state 1 at once, without any check.
    void LandNow();
    // LandNow, then the unit halts.
    void LandAndHalt();
    // In this order: not while the unit is in combat (unless mayLandWhileBusy); not while
    // landingBlocked; anywhere without restrictLandingTerrain or without a body; else only on
    // the terrains of landingTerrains.
    bool CanLand() const;
    // The automatic landing at the end of a move: with autoLandOnArrival where CanLand; then,
    // on its own, with landAtMapPoints next to an active map point of type 0 where CanLand.
    virtual void OnArrival();
    // Landed: the body's landed flag, the landed range overrides, onLanded; airborne: the flag
    // cleared, the airborne overrides, onAirborne. Nothing without a unit.
    void ApplyState();

    // Airborne without a stats asset.
    FlightState GetFlightState() const { return stats ? stats->flightState : FlightState::Airborne; }
    // The status apply: the state stored and applied, without any check.
    void SetFlightStateRaw(FlightState state);
    FlightState GetRequestedState() const { return requestedState; }
    void SetRequestedState(FlightState state) { requestedState = state; }
    bool IsInRequestedState() const { return requestedState == GetFlightState(); }
    bool IsLandingBlocked() const { return landingBlocked; }
    void SetLandingBlocked(bool value) { landingBlocked = value; }
    // A random clip of landedSounds unless airborne, else of airborneSounds; none without the
    // set.
    std::shared_ptr<engine::audio::AudioClip> GetBackgroundClip() const;

private:
    // Replaces `stats` by a run-time clone, once; the loaded asset is never written.
    void TakeOwnStats();
    bool ownsStats_ = false;
    // The loaded asset the clone was taken from.
    std::shared_ptr<const HeliUnitStats> source_;
};

}  // namespace game
