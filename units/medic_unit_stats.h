// MedicUnitStats: the values of a medical unit -- its supplies, the radius in which it looks for
// patients and how long one treatment takes. A shared read-only data asset.
#pragma once

#include "platform/core/asset.h"

namespace game {

class MedicUnitStats : public engine::Asset {
public:
    int supplies = 5;
    float searchRadius = 200.0f;
    float treatmentTime = 60.0f;

    template <class V>
    void Fields(V& v) {
        v("supplies", supplies);
        v("searchRadius", searchRadius);
        v("treatmentTime", treatmentTime);
    }
};

}  // namespace game
