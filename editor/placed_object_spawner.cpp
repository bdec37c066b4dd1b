/*
 * Recreates a saved scenery object by using the palette's own buttons as the source of prefabs.
 * The record's type number becomes a name, the first active child button with that name supplies
 * the prefab, and the instance is given the components it needs before Apply places it.
 */
#include "editor/placed_object_spawner.h"

#include "editor/editor_object.h"
#include "editor/mission_loader_prefabs.h"
#include "editor/placed_object.h"
#include "frontend/ui_drag.h"
#include "mission/map_grid.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"

namespace game {

PlacedObject* PlacedObjectSpawner::Create(const PlacedObjectRecord& record) {
    const std::optional<std::string_view> type = PlacedObjectTypeName(record.objectType);
    if (!type) return nullptr;
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& button = transform().GetChild(i).gameObject();
        const UiDrag* drag = button.GetComponent<UiDrag>();
        // The button name must equal the type name in full, unlike the prefix search of
        // MissionLoaderPrefabs.
        if (!button.activeSelf() || !drag || button.name() != *type) continue;
        MapGrid* grid = MapGrid::instance.get();
        // Without a map the parent is null and the prefab is still instantiated.
        engine::Transform* parent = grid ? grid->tokenRoot.get() : nullptr;
        engine::GameObject* made = engine::InstantiatePrefab(drag->data, parent);
        if (!made) return nullptr;
        EditorObject* e = made->GetComponent<EditorObject>();
        if (!e) e = &made->AddComponent<EditorObject>();
        e->kind = static_cast<int>(EditorObjectKind::PlacedObject);
        e->SetId(record.id);
        PlacedObject* placed = made->GetComponent<PlacedObject>();
        if (!placed) placed = &made->AddComponent<PlacedObject>();
        placed->Apply(record);
        return placed;
    }
    return nullptr;
}

}  // namespace game
