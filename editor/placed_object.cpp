/*
 * Carries a scenery object's id, position, scale and rotation between its scene object and its
 * saved record. Apply writes a record onto the object and GetRecord reads the object back, so
 * edits made on the map need no tracking in between.
 */
#include "editor/placed_object.h"

#include "editor/editor_object.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

namespace {

EditorObject& EditorObjectOf(engine::GameObject& go) {
    if (auto* e = go.GetComponent<EditorObject>()) return *e;
    return go.AddComponent<EditorObject>();
}

}  // namespace

void PlacedObject::Start() { EditorObjectOf(gameObject()).kind = static_cast<int>(EditorObjectKind::PlacedObject); }

void PlacedObject::Apply(const PlacedObjectRecord& value) {
    EditorObject& e = EditorObjectOf(gameObject());
    e.kind = static_cast<int>(EditorObjectKind::PlacedObject);
    // The record member keeps its old values here until GetRecord refreshes it.
    e.SetId(value.id);
    transform().SetPosition(value.position.ToVector3());
    transform().SetLocalScale(value.scale.ToVector3());
    transform().SetRotation(engine::Quaternion::Euler(value.rotation.ToVector3()));
}

PlacedObjectRecord PlacedObject::GetRecord() {
    record.id = EditorObjectOf(gameObject()).GetId();
    record.position = SerializableVector3(transform().position());
    record.scale = SerializableVector3(transform().localScale());
    record.rotation = SerializableVector3(transform().rotation().eulerAngles());
    return record;
}

// The id passed in is not used; GetRecord takes the one on the EditorObject.
void PlacedObject::AppendRecord(EditorMissionData& mission, int) { mission.placedObjects.push_back(GetRecord()); }

}  // namespace game
