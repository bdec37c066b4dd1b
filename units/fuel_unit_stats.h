// FuelUnitStats: how a unit type uses fuel -- its rate per game second while consuming, and
// whether the fuel module itself decides when (while the unit moves) or designer hooks switch
// consumption on and off. A shared read-only data asset.
#pragma once

#include "platform/core/asset.h"

namespace game {

class FuelUnitStats : public engine::Asset {
public:
    float consumptionRate = 0.001f;
    bool consumesWhileMoving = false;

    template <class V>
    void Fields(V& v) {
        v("consumptionRate", consumptionRate);
        v("consumesWhileMoving", consumesWhileMoving);
    }
};

}  // namespace game
