// MapGrid::SpawnMarker: the token template choice for saved and built tokens.
#include <filesystem>

#include "mission/token_container.h"
#include "mission/map_grid.h"
#include "mission/map_label_spawner.h"
#include "mission/map_token.h"
#include "mission/mission_services.h"
#include "mission/vocabulary_tag.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"

namespace game {
namespace {

constexpr int kWordTag = 15;

}  // namespace

// Each prefab is read once per grid and the outcome is kept, failures included: an unreadable
// prefab is stored with isToken false, so its error is logged once and SpawnMarker passes over it
// from then on. The returned reference survives later insertions, because map nodes do not move.
const MapGrid::TemplateTags& MapGrid::TagsOf(const std::string& prefab) {
    if (const auto it = templateTags_.find(prefab); it != templateTags_.end()) return it->second;
    TemplateTags tags;
    // The prefab is read into a scene that never goes live (no lifecycle messages) and dropped.
    const engine::Result<std::string> inside = engine::SceneLoader::PrefabFileOf(prefab);
    // When the lookup fails, prefab only names the staging scene; the test below then stops before
    // ReadFile.
    const std::string file = inside ? *inside : prefab;
    engine::Scene staging("token template", file);
    std::string error = inside ? std::string() : inside.error();
    if (!inside || !engine::SceneLoader::ReadFile(file, staging, error)) {
        engine::Debug::LogError("MapGrid: token template unreadable: " + error);
    } else if (const auto roots = staging.GetRootGameObjects(); !roots.empty()) {
        if (const MapToken* token = roots.front()->GetComponent<MapToken>()) {
            tags.isToken = true;
            tags.tagA = token->tagA;
            tags.tagB = token->tagB;
        }
        if (const VocabularyTag* word = roots.front()->GetComponent<VocabularyTag>()) tags.wordId = word->wordId;
    }
    // tags holds plain copies of the numbers, so nothing kept in the cache points into the scene
    // emptied here.
    staging.Clear();
    return templateTags_.emplace(prefab, tags).first->second;
}

MapToken* MapGrid::SpawnMarker(int id, const std::string& name, int kind, int subkind, float x, float y, float z) {
    if (!instance) {
        engine::Debug::LogError("MapGrid.SpawnMarker: no map grid; no token created");
        return nullptr;
    }
    MapGrid& grid = *instance;
    if (!grid.tokenTemplates) {
        engine::Debug::LogError("MapGrid.SpawnMarker: the map grid has no token templates; no token created");
        return nullptr;
    }
    for (const std::string& prefab : grid.tokenTemplates->tokens) {
        const TemplateTags& t = grid.TagsOf(prefab);
        if (!t.isToken) continue;
        bool match = t.tagA == kind && t.tagB == subkind;
        // Templates may share both tags and differ only by word: a word mismatch clears match and
        // the loop goes on to the next one. Without an orderWordId service the word is
        // kNoMapPointType, so no template of this tag matches, while the other templates are
        // unaffected.
        if (match && t.tagB == kWordTag) {
            const auto& wordId = MissionServices::Get().orderWordId;
            const int word = wordId ? wordId(name) : kNoMapPointType;
            match = t.wordId && word != kNoMapPointType && *t.wordId == word;
        }
        if (match) return MapLabelSpawner::Spawn(prefab, id, name, true, x, y, z);
    }
    return nullptr;
}

}  // namespace game
