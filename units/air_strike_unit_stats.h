// AirStrikeUnitStats: the values of a unit that calls air strikes -- the delay from the call to
// the aircraft's arrival, rounds and radius of the strike, availability and cooldown, and the
// warning radius. A shared read-only data asset.
#pragma once

#include "platform/core/asset.h"

namespace game {

class AirStrikeUnitStats : public engine::Asset {
public:
    float delay = 360.0f;  // game seconds from the call to the arrival
    int rounds = 6;
    float radius = 200.0f;
    float roundInterval = 1.0f;
    bool singleUse = false;
    bool availableAtStart = true;
    float cooldown = 0.0f;
    bool readyAtStart = true;
    bool reportsDelay = true;
    float warningRadius = 1000.0f;

    template <class V>
    void Fields(V& v) {
        v("delay", delay);
        v("rounds", rounds);
        v("radius", radius);
        v("roundInterval", roundInterval);
        v("singleUse", singleUse);
        v("availableAtStart", availableAtStart);
        v("cooldown", cooldown);
        v("readyAtStart", readyAtStart);
        v("reportsDelay", reportsDelay);
        v("warningRadius", warningRadius);
    }
};

}  // namespace game
