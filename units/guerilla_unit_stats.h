// GuerillaUnitStats: where irregular fighters hide -- the terrain names (pathfinding tag names)
// on which they are concealed, whether the module starts enabled, and how often it looks. A
// shared read-only data asset.
#pragma once

#include <string>
#include <vector>

#include "platform/core/asset.h"

namespace game {

class GuerillaUnitStats : public engine::Asset {
public:
    std::vector<std::string> concealmentTerrains;
    bool enabledAtStart = true;
    float checkInterval = 2.0f;  // game seconds

    template <class V>
    void Fields(V& v) {
        v("concealmentTerrains", concealmentTerrains);
        v("enabledAtStart", enabledAtStart);
        v("checkInterval", checkInterval);
    }
};

}  // namespace game
