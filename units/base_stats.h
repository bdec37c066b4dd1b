// BaseStats: a supply base's settings -- how often it looks for clients, whether it starts
// enabled, and its radius (map units; a client beyond twice the radius drops out). A shared
// read-only data asset.
#pragma once

#include "platform/core/asset.h"

namespace game {

class BaseStats : public engine::Asset {
public:
    float scanInterval = 30.0f;  // game seconds
    bool enabledAtStart = true;
    float radius = 300.0f;  // map units

    template <class V>
    void Fields(V& v) {
        v("scanInterval", scanInterval);
        v("enabledAtStart", enabledAtStart);
        v("radius", radius);
    }
};

}  // namespace game
