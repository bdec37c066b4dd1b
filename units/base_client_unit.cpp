/*
 * Decides what the unit lacks and carries out the restoration. The need checks share one gate for
 * a complete set-up and a grounded unit, then weigh the unit's state against what the stats asset
 * permits. RequestSupply raises the requested flag, which silences NeedsSupply and lets
 * NeedsResupply answer; Resupply refills the unit and lowers the flag again.
 */
#include "units/base_client_unit.h"

#include "units/unit_campaign.h"
#include "units/unit_radio.h"
#include "units/fuel_unit.h"
#include "units/heli_unit.h"
#include "units/medic_unit.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_controller.h"
#include "mission/unit_status.h"

namespace game {

namespace {
// A meter below this share of its maximum needs supply.
constexpr float kNeedShare = 0.9f;
}  // namespace

void BaseClientUnit::SetUnit(UnitController& owner) { unit = &owner; }

bool BaseClientUnit::IsAirborne() const {
    const HeliUnit* heli = unit ? unit->GetHeliUnit() : nullptr;
    return heli && heli->GetFlightState() == FlightState::Airborne;
}

bool BaseClientUnit::MayNeed() const {
    // The order of this chain matters: the stats view is asked for only once the unit is known to
    // exist. A null result means nothing is missing.
    const char* missing = !unit ? "unit" : !stats ? "stats asset" : !unit->GetStats() ? "stats view" : nullptr;
    return SetUpComplete("BaseClientUnit", missing) && !IsAirborne();
}

bool BaseClientUnit::NeedsReinforcement() const {
    return MayNeed() && stats->takesReinforcement && (unit->GetWoundedCount() > 0 || unit->GetKilledCount() > 0);
}

bool BaseClientUnit::NeedsMedicalSupply() const {
    if (!MayNeed() || !stats->takesMedical) return false;
    const MedicUnit* medic = unit->GetMedicUnit();
    return medic && medic->GetSuppliesUsed() >= 1;
}

bool BaseClientUnit::NeedsFuel() const {
    if (!MayNeed() || !stats->takesFuel) return false;
    const FuelUnit* fuel = unit->GetFuelUnit();
    // The comparison is strict: with a maximum of 100 the limit is 90, so 89 is a need and 90 is
    // not.
    return fuel && fuel->GetFuel() < kNeedShare * unit->GetStats()->GetMaxFuel();
}

bool BaseClientUnit::NeedsAmmo() const {
    return MayNeed() && stats->takesAmmunition && unit->GetAmmo() < kNeedShare * unit->GetStats()->GetMaxAmmunition();
}

bool BaseClientUnit::NeedsSupply() const {
    // An open request blocks a second one until Resupply or ClearRequest lowers the flag.
    if (!unit || requested) return false;
    return NeedsReinforcement() || NeedsMedicalSupply() || NeedsFuel() || NeedsAmmo();
}

bool BaseClientUnit::NeedsResupply() const { return requested && (NeedsReinforcement() || NeedsMedicalSupply()); }

void BaseClientUnit::RequestSupply() {
    // Set before the checks below, so the request stands even when nothing is reported.
    requested = true;
    if (!unit || (stats && stats->quiet)) return;
    if (UnitRadio* radio = unit->GetRadio()) radio->ReportSupplyNeeded();
}

void BaseClientUnit::Resupply() {
    const char* missing = !unit ? "unit" : !stats ? "stats asset" : !unit->GetStats() ? "stats view" : nullptr;
    if (!SetUpComplete("BaseClientUnit", missing)) return;
    UnitController& u = *unit;
    const QX_UniversalStatsSO& view = *u.GetStats();
    restoredCount = 0;
    membersBefore = 0;
    if (stats->takesReinforcement) {
        // Each count is read before it is cleared. With 2 wounded, 1 killed and 5 members read
        // afterwards, restoredCount is 3 and the members become 8, unless the unit type takes no
        // reinforcement.
        restoredCount = u.GetWoundedCount();
        u.ClearWounded();
        restoredCount += u.GetKilledCount();
        u.SetKilledCount(0);
        membersBefore = u.GetMembers();
        if (!view.GetNoReinforcement()) u.SetMembers(membersBefore + restoredCount);
        if (u.GetWoundedCount() == 0) u.RaiseSupplyEvent();
        // Award id 13 is nobody: the campaign gives no points, only the recruits.
        UnitCampaign::Get().AwardPointsAndReinforce(13, view.unitId, restoredCount);
    }
    if (stats->takesMedical) {
        if (MedicUnit* medic = u.GetMedicUnit()) {
            // Raised before the count is cleared, so listeners can still read how many supplies
            // were used.
            onMedicalResupplied.Invoke();
            medic->SetSuppliesUsed(0);
        }
    }
    if (stats->takesFuel) {
        if (FuelUnit* fuel = u.GetFuelUnit()) fuel->SetFuel(view.GetMaxFuel());
    }
    if (stats->takesAmmunition) u.SetAmmo(view.GetMaxAmmunition());
    if (!stats->quiet) {
        if (UnitRadio* radio = u.GetRadio()) radio->ReportResupplied();
    }
    // Timer and flag are reset after the report, so the next request starts from zero.
    supplyTimer = 0.0f;
    requested = false;
}

void BaseClientUnit::CaptureStatus(UnitStatus& s) const {
    s.baseClientFlag = GetFlag();
    s.baseClientLevel = GetSupplyLevel();
}

void BaseClientUnit::ApplyStatus(const UnitStatus& s) {
    SetFlag(s.baseClientFlag);
    SetSupplyLevel(s.baseClientLevel);
}

}  // namespace game
