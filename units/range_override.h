// RangeOverride: sets a unit's sight, weapon and fire range overrides (ApplyOverrides) and takes
// them off again (RestoreRanges), so that the unit's own ranges hold once more. The unit's own
// values are read at start for the record.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class UnitController;

class RangeOverride : public engine::Behaviour {
public:
    engine::Ref<UnitController> unit;
    float sightOverride = 0.0f;
    float weaponOverride = 0.0f;
    float fireOverride = 0.0f;
    float baseSight = 0.0f;  // the unit's own ranges, at start
    float baseWeapon = 0.0f;
    float baseFire = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("unit", unit);
        v("sightOverride", sightOverride);
        v("weaponOverride", weaponOverride);
        v("fireOverride", fireOverride);
    }

    // Designer hooks (two names each, one effect).
    void ApplyOverrides();
    void SetOverrides() { ApplyOverrides(); }
    // The overrides back to 0 ("none"), so the unit's own ranges and the light of the time of
    // day count again. Writing the unit's own values as overrides would keep them in force.
    void RestoreRanges();
    void ResetOverrides() { RestoreRanges(); }

protected:
    void Start() override;
};

}  // namespace game
