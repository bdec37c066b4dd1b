// MapLabelSpawner: the image dragged from a token palette onto the map; dropped, it creates a map
// token. Its static Spawn is the one routine that creates map tokens under the grid's token root:
// palette drops, the map point list, the mission editor and the world snapshot's restore (through
// MapGrid::SpawnMarker) all use it.
//
//     MapToken* t = MapLabelSpawner::Spawn("tokens/marker", -1, MapLabelSpawner::kNoName, false, x, y, z);
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

class MapToken;

class MapLabelSpawner : public engine::Behaviour {
public:
    // The name that keeps the token's own (built) text.
    static inline const std::string kNoName;

    // Creates the prefab as a token under the grid's token root at (x, 0, z), registers it, runs
    // its Init, sets restored when `placed`, gives it `id` (below 0: the spawn counter's next id;
    // otherwise the counter moves up to it), builds its text and then takes `name` unless it is
    // kNoName, and raises its onEndDrag. None without a map grid (an error) or when the prefab
    // cannot be made (an error) or has no MapToken (a warning; the object stays).
    static MapToken* Spawn(const std::string& prefab, int id, const std::string& name, bool placed, float x, float y,
                           float z);
};

}  // namespace game
