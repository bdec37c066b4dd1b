// SceneLoadEntry: one scene a mission loads, with its share of the loading progress. A mission
// settings asset lists its scenes as such entries; the scene loading runs through them in order.
#pragma once

#include <string>

namespace game {

struct SceneLoadEntry {
    std::string sceneName;
    float progressShare = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("sceneName", sceneName);
        v("progressShare", progressShare);
    }
};

}  // namespace game
