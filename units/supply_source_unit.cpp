/*
 * Tops up one nearby unit of the same side per interval. Tick runs the countdown and calls
 * Deliver, which goes through the units in the order the registry returns them and stops at the
 * first one that NeedsAreaSupply accepts. The enabled flag gates all of this, and the status
 * record saves and restores it but not the countdown.
 */
#include "units/supply_source_unit.h"

#include "mission/scene_registry.h"
#include "mission/unit_status.h"
#include "units/fuel_unit.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"
#include "units/unit_radio.h"

namespace game {

namespace {
// Levels below this need area supply.
constexpr float kNeedLevel = 0.9f;
}  // namespace

void SupplySourceUnit::SetUnit(UnitController& owner) { unit = &owner; }

void SupplySourceUnit::Start() {
    if (!SetUpComplete("SupplySourceUnit", !stats ? "stats asset" : nullptr)) return;
    enabled = stats->enabledAtStart;
}

void SupplySourceUnit::Tick() {
    if (!enabled || !stats) return;
    if (countdown <= 0.0f) {
        Deliver();
        // The countdown restarts even when nobody was served, so a unit that runs low just
        // afterwards waits out the interval.
        countdown = stats->interval;
    }
    countdown -= UnitController::GameStep();
}

bool SupplySourceUnit::NeedsAreaSupply(const UnitController& other) const {
    if (other.GetAmmo() < kNeedLevel) return true;
    const FuelUnit* fuel = other.GetFuelUnit();
    return stats && stats->suppliesFuel && fuel && fuel->GetFuel() < kNeedLevel;
}

void SupplySourceUnit::Deliver() {
    if (!unit || !unit->GetStats()) return;
    const engine::Vector3 at = transform().position();
    const int side = unit->GetStats()->GetSide();
    for (const auto& found : UnitRegistry::FindUnitsInRadius(true, true, false, at.x, at.y, at.z, stats->radius)) {
        UnitController* other = found.get();
        // Units without stats are skipped, since the side and the maxima come from there.
        if (!other || other == unit.get() || !other->GetStats() || other->GetStats()->GetSide() != side) continue;
        if (!NeedsAreaSupply(*other)) continue;
        // Ammunition is filled even when only fuel was low.
        other->SetAmmo(other->GetStats()->GetMaxAmmunition());
        if (stats->suppliesFuel) {
            if (FuelUnit* fuel = other->GetFuelUnit()) fuel->SetFuel(other->GetStats()->GetMaxFuel());
        }
        if (UnitRadio* radio = unit->GetRadio()) radio->ReportAreaSupply();
        return;
    }
}

void SupplySourceUnit::CaptureStatus(UnitStatus& s) const {
    s.supplySourceFlag = GetFlag();
}

void SupplySourceUnit::ApplyStatus(const UnitStatus& s) {
    SetFlag(s.supplySourceFlag);
}

}  // namespace game
