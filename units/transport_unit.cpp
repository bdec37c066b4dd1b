/*
 * Carries units by holding them in a cargo list and moving them along with the transporter. A load
 * goes from StartLoading or TryLoad through BeginLoad, which stores the candidate and sets the
 * timer, to FinishLoading, called by Tick once the time is up; an unload goes from StartUnloading
 * to FinishUnloading in the same way. Checks are made when the load is ordered, and only the range
 * is tested again at its end. SetUnit must come first, and the unit's stats are read without a
 * null test on most of these paths.
 */
#include "units/transport_unit.h"

#include <algorithm>

#include <fmt/format.h>

#include "mission/map_grid.h"
#include "mission/scene_registry.h"
#include "mission/unit_event_trigger.h"
#include "mission/unit_status.h"
#include "platform/core/debug.h"
#include "units/heli_unit.h"
#include "units/transportable.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"
#include "units/unit_radio.h"

namespace game {

namespace {

UnitRadio* RadioOf(const engine::Ref<UnitController>& unit) { return unit ? unit->GetRadio() : nullptr; }

}  // namespace

void TransportUnit::SetUnit(UnitController& owner) { unit = &owner; }

void TransportUnit::Tick() {
    if (!unit) return;
    if (!cargo.empty()) {
        // Passengers are placed before the timers run, so one that boards in this tick is first
        // moved here in the next.
        const engine::Vector3 p = unit->Position();
        for (const auto& passenger : cargo) {
            if (passenger) passenger->SetPosition(p.x, p.y, p.z);
        }
    }
    if (loading) {
        // The timer is tested before it is reduced: a load time of 2 with steps of 0.5 reaches 0
        // in the fourth tick and finishes in the fifth.
        if (transferTimer <= 0.0f) {
            FinishLoading();
        } else {
            transferTimer -= UnitController::GameStep();
        }
    }
    if (unloading) {
        if (transferTimer <= 0.0f) {
            FinishUnloading(false);
        } else {
            transferTimer -= UnitController::GameStep();
        }
    }
}

void TransportUnit::SetCarryState(int state) {
    if (!unit) return;
    if (state == 0) {
        StartLoading();
    } else if (state == 1) {
        StartUnloading();
    }
}

// Only units on board count; a load still in progress does not.
bool TransportUnit::IsFull() const { return static_cast<int>(cargo.size()) >= unit->GetStats()->GetTransportCapacity(); }

bool TransportUnit::IsFlyingWithoutLanding() const {
    const HeliUnit* heli = unit->GetHeliUnit();
    return heli && heli->GetFlightState() == FlightState::Airborne && !heli->CanLand();
}

// True also means there was nothing to land: no helicopter module, or one that is not airborne.
bool TransportUnit::LandIfFlying(bool landAndHalt) {
    HeliUnit* heli = unit->GetHeliUnit();
    if (!heli || heli->GetFlightState() != FlightState::Airborne) return true;
    if (!heli->CanLand()) return false;
    if (landAndHalt) {
        heli->LandAndHalt();
    } else {
        heli->LandNow();
    }
    return true;
}

bool TransportUnit::Fits(UnitController& passenger) const {
    const Transportable* module = passenger.GetTransportable();
    if (&passenger == unit.get() || !module || !passenger.GetStats()) return false;
    if (passenger.GetStats()->GetSide() != unit->GetStats()->GetSide()) return false;
    // A passenger module without stats counts as cargo type 0, so it fits only a transporter whose
    // type id is 0.
    const int type = module->stats ? module->stats->cargoTypeId : 0;
    if (type != unit->GetStats()->GetTransportCargoTypeId()) return false;
    return !passenger.IsBodyHeld() && !module->IsCarried() && module->AcceptsTransport();
}

void TransportUnit::StartLoading() {
    if (!unit) return;
    UnitRadio* radio = RadioOf(unit);
    // The landing order comes before the other checks, so a helicopter comes down even when the
    // load is then refused as full or for want of a passenger.
    if (!LandIfFlying(false)) {
        if (radio) radio->ReportTransportUnable();
        return;
    }
    if (IsFull()) {
        if (radio) radio->ReportCargoFull();
        return;
    }
    const engine::Vector3 p = unit->Position();
    UnitController* found = nullptr;
    // The first fit in the registry's order is taken; distances are not compared here.
    for (const auto& ref : UnitRegistry::FindUnitsInRadius(true, true, true, p.x, p.y, p.z,
                                                             unit->GetStats()->GetTransportLoadRange())) {
        if (ref && Fits(*ref)) {
            found = ref.get();
            break;
        }
    }
    if (!found) {
        if (radio) radio->ReportTransportUnable();
        return;
    }
    BeginLoad(*found);
    if (radio) radio->ReportLoading();
}

bool TransportUnit::TryLoad(UnitController& passenger) {
    // A transporter out of play would hold the passenger for good.
    if (!unit || unit->IsOutOfPlay()) return false;
    if (IsFull() || !Fits(passenger)) return false;
    if (IsFlyingWithoutLanding()) return false;
    BeginLoad(passenger);
    return true;
}

void TransportUnit::BeginLoad(UnitController& passenger) {
    // A load in progress for another unit will not happen: that unit is let go.
    if (loading && candidate && candidate.get() != &passenger &&
        std::find(cargo.begin(), cargo.end(), candidate) == cargo.end()) {
        // The search of the cargo above keeps a unit that is already on board from being let go.
        Release(*candidate);
    }
    onTransferStart.Invoke();
    loading = true;
    transferTimer = unit->GetStats()->GetTransportLoadTime();
    candidate = &passenger;
}

void TransportUnit::Release(UnitController& passenger) {
    // The carry is cleared whether or not the body is held; leaving the transport applies only to
    // a held one.
    if (Transportable* module = passenger.GetTransportable()) module->ClearCarry();
    if (passenger.IsBodyHeld()) passenger.LeaveTransport();
}

void TransportUnit::FinishLoading() {
    loading = false;
    // The candidate may have ceased to exist during the load time; the load then ends without a
    // report.
    if (!candidate) return;
    // The load range is scaled to world units for this test: range 30 at scale 2 allows a distance
    // of up to 60, the limit included.
    const float range = unit->GetStats()->GetTransportLoadRange() * MapGrid::GetMapScale();
    if (engine::Vector3::Distance(candidate->Position(), unit->Position()) > range) {
        Release(*candidate);
        candidate = nullptr;
        return;
    }
    Load(*candidate);
    if (UnitRadio* radio = RadioOf(unit)) radio->ReportCargoLoaded();
    // The event fires after Load, so its listeners find the passenger already in the cargo.
    if (UnitEventTrigger* events = candidate->GetEventTrigger()) events->onPickedUp.Invoke();
}

// Checks neither capacity nor duplicates; that is left to the callers.
void TransportUnit::Load(UnitController& passenger) {
    cargo.emplace_back(&passenger);
    if (Transportable* module = passenger.GetTransportable()) {
        module->SetCarried(true);
        module->SetTransporter(this);
    }
    passenger.BoardTransport();
}

bool TransportUnit::StartUnloading() {
    if (!unit) return false;
    UnitRadio* radio = RadioOf(unit);
    // LandIfFlying runs first, so an empty helicopter in flight is also told to land before the
    // order is refused.
    if (!LandIfFlying(true) || cargo.empty()) {
        if (radio) radio->ReportTransportUnable();
        return false;
    }
    onTransferStart.Invoke();
    if (radio) radio->ReportUnloading();
    unloading = true;
    transferTimer = unit->GetStats()->GetTransportUnloadTime();
    return true;
}

bool TransportUnit::RequestUnload(UnitController& passenger) {
    if (std::find(cargo.begin(), cargo.end(), engine::Ref<UnitController>(&passenger)) == cargo.end()) return false;
    return StartUnloading();
}

void TransportUnit::FinishUnloading(bool silent) {
    unloading = false;
    UnitRadio* radio = silent ? nullptr : RadioOf(unit);
    // The cargo can have emptied since the order, for instance through RemoveFromCargo.
    if (cargo.empty()) {
        if (radio) radio->ReportTransportUnable();
        return;
    }
    // The loop runs over a copy, because a passenger that disembarks may take itself off the cargo
    // list, and erasing from the list being walked would invalidate the iteration.
    const auto passengers = cargo;
    for (const auto& passenger : passengers) {
        if (passenger && passenger->GetTransportable()) passenger->GetTransportable()->Disembark();
    }
    // This also drops entries that were skipped above, such as units that no longer exist.
    cargo.clear();
    if (radio) radio->ReportUnloaded();
}

void TransportUnit::ShareHit(UnitController* attacker) {
    // A copy again, since a hit may lead to a passenger leaving the cargo during the loop.
    const auto passengers = cargo;
    for (const auto& passenger : passengers) {
        if (passenger) passenger->Hit(attacker, true);
    }
}

bool TransportUnit::RemoveFromCargo(UnitController& passenger) {
    engine::Debug::Log(fmt::format("TransportUnit {}: {} leaves the cargo", gameObject().name(),
                                   passenger.gameObject().name()));
    if (!cargo.empty() && cargo.front().get() == &passenger) {
        engine::Debug::Log(fmt::format("TransportUnit {}: {} was the first on board", gameObject().name(),
                                       passenger.gameObject().name()));
    }
    const auto it = std::find(cargo.begin(), cargo.end(), engine::Ref<UnitController>(&passenger));
    if (it == cargo.end()) return false;
    // Erasing in place keeps the others in boarding order.
    cargo.erase(it);
    return true;
}

void TransportUnit::LoadPresetPassenger() {
    if (presetPassenger) Load(*presetPassenger);
}

void TransportUnit::CaptureStatus(UnitStatus& s) const {
    // Only the cargo is recorded; a transfer in progress, its timer and its candidate are not.
    s.cargoIds = UnitRegistry::UnitsToIds(GetCargo());
}

void TransportUnit::ApplyStatus(const UnitStatus& s) {
    // This replaces the list without going through Load, so the passengers' carried flags and
    // transporter links are not set here.
    SetCargo(UnitRegistry::IdsToUnits(s.cargoIds));
}

}  // namespace game
