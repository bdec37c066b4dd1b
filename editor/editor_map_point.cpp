/*
 * Places map points from a palette that offers one item for each point type. The spawner maps
 * types to palette items, and CreatePoint instantiates the prefab named by the item's UiDrag data.
 * A point hides its item in Start and shows it again in OnDestroy, through the map shared with the
 * spawner.
 */
#include "editor/editor_map_point.h"

#include <string>

#include "editor/editor_object.h"
#include "frontend/ui_drag.h"
#include "mission/map_point_key.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace game {

void EditorMapPoint::Start() { MapPointSpawner::HideItemOf(*this); }

void EditorMapPoint::OnDestroy() { MapPointSpawner::ShowItemOf(*this); }

void EditorMapPoint::Apply(int type, const SerializableVector3& at) {
    pointType = type;
    position = at;
    transform().SetPosition(at.ToVector3());
}

// The position is read from the transform and not from the field set by Apply, so a point moved
// since then is saved where it now stands.
MapPointRecord EditorMapPoint::GetRecord() const { return {pointType, SerializableVector3(transform().position())}; }

void MapPointSpawner::BuildPalette() {
    if (paletteBuilt) return;
    paletteItems->clear();
    paletteBuilt = true;
    for (MapPointPaletteKey* key : gameObject().GetComponentsInChildren<MapPointPaletteKey>(true)) {
        // The first key found for a type is the one used; later keys of the same type are skipped
        // and keep their label.
        if (paletteItems->count(key->pointType)) continue;
        (*paletteItems)[key->pointType] = &key->gameObject();
        if (engine::ui::Text* t = key->gameObject().GetComponentInChildren<engine::ui::Text>(true)) {
            const std::optional<std::string_view> name = MapPointTypeName(key->pointType);
            if (name) t->text = std::string(*name);
        }
    }
}

EditorMapPoint* MapPointSpawner::CreatePoint(int pointType, const SerializableVector3& position) {
    BuildPalette();
    const auto it = paletteItems->find(pointType);
    if (it == paletteItems->end() || !it->second) return nullptr;
    const UiDrag* drag = it->second->GetComponent<UiDrag>();
    if (!drag || drag->data.empty()) return nullptr;
    engine::GameObject* root = engine::GameObject::Find(kPointRootName);
    std::string error;
    engine::GameObject* made =
        engine::SceneLoader::InstantiatePrefab(drag->data, root ? &root->transform() : nullptr, error);
    if (!made) return nullptr;
    // The prefab may already carry the component, so one is added only when it is missing.
    EditorObject& e = made->GetComponent<EditorObject>() ? *made->GetComponent<EditorObject>()
                                                          : made->AddComponent<EditorObject>();
    e.kind = static_cast<int>(EditorObjectKind::MapPoint);
    EditorMapPoint* point = made->GetComponent<EditorMapPoint>();
    if (!point) point = &made->AddComponent<EditorMapPoint>();
    // Start looks up the palette item by pointType, so the type must be set before Start runs.
    point->Apply(pointType, position);
    return point;
}

void MapPointSpawner::HideItemOf(const EditorMapPoint& point) {
    const auto it = paletteItems->find(point.pointType);
    // A type without a palette item is simply ignored.
    if (it != paletteItems->end() && it->second) it->second->SetActive(false);
}

void MapPointSpawner::ShowItemOf(const EditorMapPoint& point) {
    const auto it = paletteItems->find(point.pointType);
    if (it != paletteItems->end() && it->second) it->second->SetActive(true);
}

}  // namespace game
