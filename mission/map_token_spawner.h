// MapTokenSpawner: the scene instance that creates map tokens from its token prefab under its own
// transform -- for the objectives that mark their positions, and for the radio log's reported
// squares. Without an instance, or while its disable entry is on, nothing is created. A created
// token runs its Init at once (collider, start hidden).
//
//     MapTokenSpawner::SpawnAtPosition(p.x, p.y, p.z);
#pragma once

#include <memory>
#include <string>

#include "foundation/config_entity.h"
#include "mission/grid_square.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class MapTokenSpawner : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<MapTokenSpawner>> instance;

    // Prefab path of the created token.
    std::string tokenPrefab;
    // Bool entry: while on, no token is created.
    std::shared_ptr<ConfigEntity> disableEntry;

    template <class V>
    void Fields(V& v) {
        v("tokenPrefab", tokenPrefab);
        v("disableEntry", disableEntry);
    }

    // A new token from the prefab under the spawner, moved to the world position.
    static void SpawnAtPosition(float x, float y, float z);
    // A new token from the prefab under the spawner, placed on the square by its SquareMarker.
    static void SpawnAtSquare(const GridSquare& square);

protected:
    void Awake() override { instance = this; }
};

}  // namespace game
