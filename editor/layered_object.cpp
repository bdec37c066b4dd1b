/*
 * Places layered objects from records and reads them back. The spawner finds a palette child by
 * name, instantiates the prefab named by its UiDrag and hands the result to Apply; GetRecord later
 * takes id and placement from the live object, so changes made since are included.
 */
#include "editor/layered_object.h"

#include <string>

#include "editor/editor_object.h"
#include "editor/mission_loader_prefabs.h"
#include "foundation/game_state_flags.h"
#include "frontend/ui_drag.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"

namespace game {

void LayeredObject::SetEditorLayer() {
    if (!GameStateFlags::GetFlag7()) return;
    gameObject().SetLayer(kEditorLayer);
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i).gameObject().SetLayer(kEditorLayer);
}

void LayeredObject::EnsureEditorObject() {
    EditorObject* e = gameObject().GetComponent<EditorObject>();
    if (!e) e = &gameObject().AddComponent<EditorObject>();
    e->kind = static_cast<int>(EditorObjectKind::LayeredObject);
}

void LayeredObject::Apply(const LayeredObjectRecord& r) {
    // Has to come first: the lookup below is used without a null test, and Apply can run before
    // Start.
    EnsureEditorObject();
    gameObject().GetComponent<EditorObject>()->SetId(r.id);
    engine::Transform& t = transform();
    t.SetPosition(r.position.ToVector3());
    t.SetLocalScale(r.scale.ToVector3());
    t.SetRotation(engine::Quaternion::Euler(r.rotation.ToVector3()));
}

LayeredObjectRecord LayeredObject::GetRecord() {
    EnsureEditorObject();
    LayeredObjectRecord r;
    r.id = gameObject().GetComponent<EditorObject>()->GetId();
    const engine::Transform& t = transform();
    r.position = SerializableVector3(t.position());
    r.scale = SerializableVector3(t.localScale());
    // The angles pass through a quaternion and may come back written differently: 370 degrees is
    // the same turn as 10.
    r.rotation = SerializableVector3(t.rotation().eulerAngles());
    r.objectType = objectType;
    return r;
}

LayeredObject* LayeredObjectSpawner::CreateObject(const LayeredObjectRecord& record) {
    const std::optional<std::string_view> typeName = LayeredObjectTypeName(record.objectType);
    if (!typeName) return nullptr;
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& item = t.GetChild(i).gameObject();
        // A match at position 0 only: type name "Tree" accepts "Tree (2)" but not "BigTree".
        if (!item.activeSelf() || item.name().rfind(*typeName, 0) != 0) continue;
        const UiDrag* drag = item.GetComponent<UiDrag>();
        // The first match decides; without a prefab the search ends instead of trying later items.
        if (!drag || drag->data.empty()) return nullptr;
        std::string error;
        engine::GameObject* made = engine::SceneLoader::InstantiatePrefab(drag->data, nullptr, error);
        if (!made) return nullptr;
        LayeredObject* object = made->GetComponent<LayeredObject>();
        if (!object) object = &made->AddComponent<LayeredObject>();
        object->Apply(record);
        return object;
    }
    return nullptr;
}

}  // namespace game
