// SupplySourceUnitStats: an area supply unit's settings -- the time between two deliveries,
// whether it starts enabled, its delivery radius (map units) and whether it delivers fuel too.
// A shared read-only data asset.
#pragma once

#include "platform/core/asset.h"

namespace game {

class SupplySourceUnitStats : public engine::Asset {
public:
    float interval = 60.0f;  // game seconds
    bool enabledAtStart = true;
    float radius = 150.0f;  // map units
    bool suppliesFuel = false;

    template <class V>
    void Fields(V& v) {
        v("interval", interval);
        v("enabledAtStart", enabledAtStart);
        v("radius", radius);
        v("suppliesFuel", suppliesFuel);
    }
};

}  // namespace game
