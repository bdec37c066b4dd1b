/*
 * Keeps a helicopter's flight state in its module's own stats clone and pushes it to the unit.
 * Set-up makes the clone and points the unit's stats view at it, so a write to flightState also
 * shows in whatever the view reads from there. Later changes take either the guarded path, which
 * can refuse, or the raw path, which needs only a stats asset. Both store the state first and then
 * end in ApplyState, the one place that touches the body flag, the ranges and the events.
 */
#include "units/heli_unit.h"

#include <algorithm>

#include <fmt/format.h>

#include "mission/map_point_registry.h"
#include "mission/unit_status.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "units/fuel_unit.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_radio.h"

namespace game {

namespace {
constexpr const char* kModule = "HeliUnit";
}  // namespace

// Called from each entry point that may come first; ownsStats_ turns the later calls into no-ops.
// source_ has to be kept before stats is replaced, because SetUnit compares the view with it.
void HeliUnit::TakeOwnStats() {
    if (ownsStats_ || !stats) return;
    source_ = stats;
    stats = engine::CloneAsset(*stats);
    ownsStats_ = true;
}

void HeliUnit::SetUnit(UnitController& owner) {
    unit = &owner;
    if (!SetUpComplete(kModule, !stats ? "stats asset" : !owner.GetStats() ? "stats view" : nullptr)) return;
    TakeOwnStats();
    const QX_UniversalStatsSO& view = *owner.GetStats();
    if (view.heliStats == stats) return;
    // By now stats is the clone, so a view naming the type's usual asset differs from it.
    // Comparing with source_ keeps the warning for views that name a different asset.
    if (view.heliStats && view.heliStats != source_) {
        engine::Debug::LogWarning(fmt::format("HeliUnit on {}: the stats view names another helicopter asset ({}); "
                                              "the module's asset ({}) is used",
                                              gameObject().path(), view.heliStats->name, source_->name));
    }
    // The view may be shared by other units of the type, so the new heliStats goes into a copy;
    // writing it in place would tie them all to this helicopter's state.
    auto ownView = engine::CloneAsset(view);
    ownView->heliStats = stats;
    owner.stats = std::move(ownView);
}

void HeliUnit::Start() {
    if (!SetUpComplete(kModule, !stats ? "stats asset" : nullptr)) return;
    TakeOwnStats();
    // Without applyInitialState the flightState stored in the asset stands, and it is still
    // applied below.
    if (stats->applyInitialState) {
        stats->flightState = stats->initialState;
        requestedState = stats->initialState;
    }
    if (unit) ApplyState();
}

// False means only that nothing changed, which includes being in that state already. The request
// is kept even when refused: airborne and blocked, an order to land leaves requestedState Landed
// and the flight state Airborne.
bool HeliUnit::SetFlightState(FlightState state) {
    requestedState = state;
    if (state == GetFlightState()) return false;
    if (!SetUpComplete(kModule, !stats ? "stats asset" : !unit ? "unit" : nullptr)) return false;
    FuelUnit* fuel = unit->GetFuelUnit();
    if (!fuel) {
        engine::Debug::LogError(fmt::format("HeliUnit on {}: no fuel module; the flight state stays", gameObject().path()));
        return false;
    }
    UnitRadio* radio = unit->GetRadio();
    if (!radio) {
        engine::Debug::LogError(fmt::format("HeliUnit on {}: no radio operator; the flight state stays", gameObject().path()));
        return false;
    }
    if (state == FlightState::Landed && (!CanLand() || landingBlocked)) return false;
    // Fuel equal to the minimum is enough: with a minimum of 20, 20 takes off and 19 is refused.
    if (state == FlightState::Airborne && fuel->GetFuel() < radio->GetTakeOffFuelMinimum()) return false;
    stats->flightState = state;
    ApplyState();
    return true;
}

// Leaves requestedState alone, so after TakeOff or LandNow it can differ from the flight state.
// Without a unit the state is stored but not applied.
void HeliUnit::SetFlightStateRaw(FlightState state) {
    if (!stats) return;
    TakeOwnStats();
    stats->flightState = state;
    ApplyState();
}

void HeliUnit::TakeOff() { SetFlightStateRaw(FlightState::Airborne); }

void HeliUnit::LandNow() { SetFlightStateRaw(FlightState::Landed); }

void HeliUnit::LandAndHalt() {
    LandNow();
    if (unit) unit->Halt();
}

bool HeliUnit::CanLand() const {
    if (!SetUpComplete(kModule, !stats ? "stats asset" : !unit ? "unit" : nullptr)) return false;
    if (!stats->mayLandWhileBusy && unit->GetCombatState() != CombatState::None) return false;
    if (landingBlocked) return false;
    if (!stats->restrictLandingTerrain) return true;
    const UnitBody* body = unit->GetBody();
    if (!body) return true;
    // Off the graph the body has no terrain, and no listed name stands for none.
    const std::string terrain = body->GetTerrainTagName();
    if (terrain.empty()) return false;
    const auto& list = stats->landingTerrains;
    // Names must match exactly, and an empty list under the restriction forbids landing
    // everywhere.
    return std::find(list.begin(), list.end(), terrain) != list.end();
}

void HeliUnit::OnArrival() {
    if (!stats) return;
    if (stats->autoLandOnArrival && CanLand()) LandNow();
    if (stats->landAtMapPoints && MapPointRegistry::HasPointNear(0, transform().position()) && CanLand()) LandNow();
}

// Does not compare with the previous state, so applying the same state again raises its event
// again. The events come last, so listeners find the flag and ranges already set.
void HeliUnit::ApplyState() {
    if (!unit || !stats) return;
    const HeliUnitStats& s = *stats;
    switch (s.flightState) {
        case FlightState::Landed:
            unit->SetBodyLanded(true);
            unit->SetRangeOverrides(s.landedSightRange, s.landedWeaponRange, s.landedFireRange);
            onLanded.Invoke();
            break;
        case FlightState::Airborne:
            unit->SetBodyLanded(false);
            unit->SetRangeOverrides(s.airborneSightRange, s.airborneWeaponRange, s.airborneFireRange);
            onAirborne.Invoke();
            break;
        // A restored integer outside the enum ends here and leaves the unit's flag and ranges as
        // they were.
        default:
            break;
    }
}

std::shared_ptr<engine::audio::AudioClip> HeliUnit::GetBackgroundClip() const {
    if (!stats) return nullptr;
    const auto& set = GetFlightState() != FlightState::Airborne ? stats->landedSounds : stats->airborneSounds;
    return set ? set->GetRandomClip() : nullptr;
}

void HeliUnit::CaptureStatus(UnitStatus& s) const {
    s.heliFlightState = static_cast<int>(GetFlightState());
    s.heliRequestedState = static_cast<int>(GetRequestedState());
    s.heliLandingBlocked = IsLandingBlocked();
}

// Uses the raw setter because the guarded one could refuse a recorded state, such as landed while
// blocked. The restored state raises its event like any other change.
void HeliUnit::ApplyStatus(const UnitStatus& s) {
    SetFlightStateRaw(static_cast<FlightState>(s.heliFlightState));
    SetRequestedState(static_cast<FlightState>(s.heliRequestedState));
    SetLandingBlocked(s.heliLandingBlocked);
}

}  // namespace game
