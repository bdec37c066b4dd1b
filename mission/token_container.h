// TokenContainer: a data asset holding the map token prefabs that saved and built tokens are
// recreated from (MapGrid::SpawnMarker picks one by its tags). It has no behaviour of its own.
//
//     { "type": "TokenContainer", "tokens": ["tokens/marker_friendly", "tokens/arrow"] }
#pragma once

#include <string>
#include <vector>

#include "platform/core/asset.h"

namespace game {

class TokenContainer : public engine::Asset {
public:
    // Prefab paths, in the order they are tried.
    std::vector<std::string> tokens;

    template <class V>
    void Fields(V& v) {
        v("tokens", tokens);
    }
};

}  // namespace game
