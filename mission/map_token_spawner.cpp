/*
 * Both spawn calls pass through one gate that may refuse to create a token. The new token is
 * placed first and gets its Init last, so Init runs with the token already in position.
 */
#include "mission/map_token_spawner.h"

#include "mission/map_token.h"
#include "mission/square_marker.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"

namespace game {
namespace {

engine::GameObject* Create() {
    if (!MapTokenSpawner::instance) return nullptr;
    const MapTokenSpawner& spawner = *MapTokenSpawner::instance;
    if (spawner.disableEntry && spawner.disableEntry->GetBool()) return nullptr;
    return engine::InstantiatePrefab(spawner.tokenPrefab, &MapTokenSpawner::instance->transform());
}

void InitToken(engine::GameObject& object) {
    if (MapToken* token = object.GetComponent<MapToken>()) token->Init();
}

}  // namespace

void MapTokenSpawner::SpawnAtPosition(float x, float y, float z) {
    engine::GameObject* token = Create();
    if (!token) return;
    token->transform().SetPosition({x, y, z});
    InitToken(*token);
}

void MapTokenSpawner::SpawnAtSquare(const GridSquare& square) {
    engine::GameObject* token = Create();
    if (!token) return;
    // A prefab without a SquareMarker is not moved: its token stays where it was instantiated and
    // still gets its Init.
    if (SquareMarker* marker = token->GetComponent<SquareMarker>()) marker->Place(square);
    InitToken(*token);
}

}  // namespace game
