#include "mission/map_token_spawner.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"

namespace game {

void MapTokenSpawner::SpawnAtPosition(float x, float y, float z) {
    if (!instance || (instance->disableEntry && instance->disableEntry->GetBool())) return;
    if (engine::GameObject* token = engine::InstantiatePrefab(instance->tokenPrefab, &instance->transform()))
        token->transform().SetPosition({x, y, z});
}

}  // namespace game
