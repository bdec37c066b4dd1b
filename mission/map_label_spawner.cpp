#include "mission/map_label_spawner.h"

#include "frontend/spawn_counter.h"
#include "mission/map_grid.h"
#include "mission/map_token.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"

namespace game {

MapToken* MapLabelSpawner::Spawn(const std::string& prefab, int id, const std::string& name, bool placed, float x,
                                 float /*y*/, float z) {
    if (!MapGrid::instance) {
        engine::Debug::LogError("MapLabelSpawner.Spawn: no map grid; no token created");
        return nullptr;
    }
    engine::GameObject* instance = engine::InstantiatePrefab(prefab, MapGrid::GetTokenRoot());
    if (!instance) return nullptr;
    instance->transform().SetLocalRotation(engine::Quaternion::identity());
    // Tokens always lie at height 0.
    instance->transform().SetPosition({x, 0.0f, z});
    MapToken* token = instance->GetComponent<MapToken>();
    if (!token) {
        engine::Debug::LogWarning("MapLabelSpawner.Spawn: prefab '" + prefab + "' has no MapToken");
        return nullptr;
    }
    SceneRegistry::RegisterMapTokenStatic(*token);
    token->Init();
    if (placed) token->SetRestored(true);
    if (id < 0) {
        token->SetId(SpawnCounter::Next());
    } else {
        token->SetId(id);
        SpawnCounter::Set(id);
    }
    token->BuildText();
    if (name != kNoName) token->text = name;
    token->onEndDrag.Invoke();
    return token;
}

}  // namespace game
