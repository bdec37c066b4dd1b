// MovementStats: how a kind of unit moves -- its base speed in each of the three speed modes
// (0 slow, 1 normal, 2 fast; in map units per game second), whether the ground under it slows it
// and by what weight, and how its route is drawn. A shared read-only data asset.
#pragma once

#include "platform/core/asset.h"

namespace game {

class MovementStats : public engine::Asset {
public:
    float speedMode0 = 0.0f;
    float speedMode1 = 0.0f;
    float speedMode2 = 0.0f;
    bool terrainSlowdown = true;
    float terrainPenaltyWeight = 1.0f;
    // The route line joins only the first and last points of the path.
    bool straightRoute = false;

    template <class V>
    void Fields(V& v) {
        v("speedMode0", speedMode0);
        v("speedMode1", speedMode1);
        v("speedMode2", speedMode2);
        v("terrainSlowdown", terrainSlowdown);
        v("terrainPenaltyWeight", terrainPenaltyWeight);
        v("straightRoute", straightRoute);
    }
};

}  // namespace game
