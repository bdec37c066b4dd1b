/*
 * Passes the three override values to the unit's controller, or zeros to clear them; with no unit
 * set, both calls do nothing.
 */
#include "units/range_override.h"

#include "units/unit_controller.h"

namespace game {

void RangeOverride::Start() {
    // Without a unit or its stats the base values stay as they were.
    if (!unit || !unit->GetStats()) return;
    baseSight = unit->GetStats()->GetSightRange();
    baseWeapon = unit->GetStats()->GetWeaponRange();
    baseFire = unit->GetStats()->GetFireRange();
}

void RangeOverride::ApplyOverrides() {
    if (unit) unit->SetRangeOverrides(sightOverride, weaponOverride, fireOverride);
}

void RangeOverride::RestoreRanges() {
    if (unit) unit->SetRangeOverrides(0.0f, 0.0f, 0.0f);
}

}  // namespace game
