// TransportUnitStats: what a transporter can carry and how long loading and unloading take.
// A shared read-only data asset.
#pragma once

#include "platform/core/asset.h"

namespace game {

class TransportUnitStats : public engine::Asset {
public:
    int capacity = 1;
    float loadRange = 150.0f;  // map units
    float loadTime = 0.0f;     // game seconds
    float unloadTime = 0.0f;
    int cargoTypeId = 0;

    template <class V>
    void Fields(V& v) {
        v("capacity", capacity);
        v("loadRange", loadRange);
        v("loadTime", loadTime);
        v("unloadTime", unloadTime);
        v("cargoTypeId", cargoTypeId);
    }
};

}  // namespace game
