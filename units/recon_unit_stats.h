// ReconUnitStats: the values of a unit that flies out to an ordered grid square, stays over it
// and flies back (its arc-travel module), and the sight and weapon ranges that replace those of
// its unit type. A shared read-only data asset.
#pragma once

#include "platform/core/asset.h"

namespace game {

class ReconUnitStats : public engine::Asset {
public:
    float cooldown = 1800.0f;  // game seconds after a return before the next flight
    float speed = 0.006f;      // world units per game second
    float loiterTime = 1800.0f;
    bool orderable = true;
    bool readyAtStart = true;
    bool reportsFlightTime = true;
    float sightRange = 1500.0f;  // map units
    float weaponRange = 1200.0f;

    template <class V>
    void Fields(V& v) {
        v("cooldown", cooldown);
        v("speed", speed);
        v("loiterTime", loiterTime);
        v("orderable", orderable);
        v("readyAtStart", readyAtStart);
        v("reportsFlightTime", reportsFlightTime);
        v("sightRange", sightRange);
        v("weaponRange", weaponRange);
    }
};

}  // namespace game
