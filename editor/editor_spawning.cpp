/*
 * Turns a spawned map object into an editor object by giving it a kind, judged from the components
 * it carries. UseEditorSpawning installs this as the map label spawner's hook.
 */
#include "editor/editor_spawning.h"

#include "editor/editor_map_point.h"
#include "editor/editor_object.h"
#include "editor/placed_unit.h"
#include "mission/map_label_spawner.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "units/unit_controller.h"

namespace game {

void MarkEditorSpawn(engine::GameObject& object) {
    EditorObject* e = object.GetComponent<EditorObject>();
    if (!e) e = &object.AddComponent<EditorObject>();
    // The fallback kind. The tests below overwrite it, and the map point test runs last, so it
    // wins over a unit.
    e->kind = static_cast<int>(EditorObjectKind::MapMarker);
    if (object.GetComponentInChildren<UnitController>(true)) {
        object.transform().SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        e->kind = static_cast<int>(EditorObjectKind::PlacedUnit);
        PlacedUnit* unit = object.GetComponent<PlacedUnit>();
        // Only a newly added PlacedUnit is filled from the palette; an existing one keeps its
        // values. An unknown type name leaves the defaults.
        if (!unit) {
            unit = &object.AddComponent<PlacedUnit>();
            if (const UnitPaletteEntry* type = PlacedUnitSpawner::FindType(EditorObject::WithoutCopyMarker(object.name()))) {
                unit->unlimited = type->unlimited;
                unit->icon = type->icon;
            }
        }
    }
    if (object.GetComponent<EditorMapPoint>()) e->kind = static_cast<int>(EditorObjectKind::MapPoint);
}

void UseEditorSpawning() { MapLabelSpawner::editorSpawn = &MarkEditorSpawn; }

}  // namespace game
