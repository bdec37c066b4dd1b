// BaseClientUnitStats: what a supply base gives a unit type and how long the unit must stay with
// the base for it -- members, medical supplies, fuel, ammunition -- and whether it keeps quiet
// about it on the radio. A shared read-only data asset.
#pragma once

#include "platform/core/asset.h"

namespace game {

class BaseClientUnitStats : public engine::Asset {
public:
    float resupplyTime = 300.0f;  // game seconds with the base
    bool takesReinforcement = false;
    bool takesMedical = false;
    bool takesFuel = false;
    bool takesAmmunition = false;
    bool quiet = false;

    template <class V>
    void Fields(V& v) {
        v("resupplyTime", resupplyTime);
        v("takesReinforcement", takesReinforcement);
        v("takesMedical", takesMedical);
        v("takesFuel", takesFuel);
        v("takesAmmunition", takesAmmunition);
        v("quiet", quiet);
    }
};

}  // namespace game
