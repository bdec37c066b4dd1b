// ArtyUnitStats: the fire values of an artillery or mortar battery -- round damage, reload time,
// range, rounds per fire mission, blast radius, the interval between rounds and the ammunition a
// fire mission uses. A shared read-only data asset; distances in map units.
#pragma once

#include "platform/core/asset.h"

namespace game {

class ArtyUnitStats : public engine::Asset {
public:
    float roundDamage = 5.0f;
    float reloadTime = 240.0f;  // game seconds
    float maxRange = 15.0f;
    int rounds = 5;
    float blastRadius = 0.5f;  // twice this is the minimum range
    float roundInterval = 15.0f;
    float ammunitionPerMission = 0.05f;

    template <class V>
    void Fields(V& v) {
        v("roundDamage", roundDamage);
        v("reloadTime", reloadTime);
        v("maxRange", maxRange);
        v("rounds", rounds);
        v("blastRadius", blastRadius);
        v("roundInterval", roundInterval);
        v("ammunitionPerMission", ammunitionPerMission);
    }
};

}  // namespace game
