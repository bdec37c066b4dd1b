// TransportableStats: how far a passenger looks for a transporter when it asks to be picked up,
// and which transporters it fits (their cargoTypeId must be equal). A shared read-only data asset.
#pragma once

#include "platform/core/asset.h"

namespace game {

class TransportableStats : public engine::Asset {
public:
    float pickupRadius = 200.0f;  // map units
    int cargoTypeId = 0;

    template <class V>
    void Fields(V& v) {
        v("pickupRadius", pickupRadius);
        v("cargoTypeId", cargoTypeId);
    }
};

}  // namespace game
