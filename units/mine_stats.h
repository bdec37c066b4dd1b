// MineStats: the values of a mine field -- whose it is, how often and how far it looks, and how
// hard it hits. A shared read-only data asset; the hit and trigger chances are the default float
// values of configuration entries so that they can be tuned in one place.
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/asset.h"

namespace game {

class MineStats : public engine::Asset {
public:
    bool silent = false;     // the victim's radio does not report the outcome
    int ownSide = 0;
    bool sideFilter = true;  // units of ownSide are passed over
    bool startArmed = true;
    float scanInterval = 5.0f;  // game seconds
    float radius = 50.0f;       // map units
    int hitAttempts = 1;
    float hitPower = 1.5f;
    std::shared_ptr<ConfigEntity> hitChance;
    // The chance that the field goes off under a unit moving slow, normal or fast.
    std::shared_ptr<ConfigEntity> triggerChanceSlow;
    std::shared_ptr<ConfigEntity> triggerChanceNormal;
    std::shared_ptr<ConfigEntity> triggerChanceFast;

    template <class V>
    void Fields(V& v) {
        v("silent", silent);
        v("ownSide", ownSide);
        v("sideFilter", sideFilter);
        v("startArmed", startArmed);
        v("scanInterval", scanInterval);
        v("radius", radius);
        v("hitAttempts", hitAttempts);
        v("hitPower", hitPower);
        v("hitChance", hitChance);
        v("triggerChanceSlow", triggerChanceSlow);
        v("triggerChanceNormal", triggerChanceNormal);
        v("triggerChanceFast", triggerChanceFast);
    }
};

}  // namespace game
