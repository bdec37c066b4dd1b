/*
 * Turns dialogue rows into records for the saved mission: each AppendRecord pushes what GetRecord
 * returns onto the matching list. GetRecord first writes the row's present id, and for groups and
 * options the owner's id, into the stored record and then returns a copy, so ids follow the
 * hierarchy as it stands at the call.
 */
#include "editor/dialogue_objects.h"

#include "editor/editor_object.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

namespace {

int IdOf(const engine::Component& c) {
    EditorObject* e = c.GetComponent<EditorObject>();
    return e ? e->GetId() : 0;
}

}  // namespace

int OwnerRowId(const engine::Component& component) {
    // For an option inside container C of group G, the first parent is C and the second is G,
    // whose id is returned.
    const engine::Transform* container = component.transform().parent();
    const engine::Transform* owner = container ? container->parent() : nullptr;
    EditorObject* e = owner ? owner->gameObject().GetComponent<EditorObject>() : nullptr;
    return e ? e->GetId() : 0;
}

DialogueRecord DialogueObject::GetRecord() {
    record.id = IdOf(*this);
    return record;
}

void DialogueObject::AppendRecord(EditorMissionData& mission, int) { mission.dialogues.push_back(GetRecord()); }

DialogueGroupRecord DialogueGroupObject::GetRecord() {
    record.id = IdOf(*this);
    record.dialogueId = OwnerRowId(*this);
    return record;
}

void DialogueGroupObject::AppendRecord(EditorMissionData& mission, int) { mission.dialogueGroups.push_back(GetRecord()); }

DialogueOptionRecord DialogueOptionObject::GetRecord() {
    record.id = IdOf(*this);
    record.groupId = OwnerRowId(*this);
    return record;
}

void DialogueOptionObject::AppendRecord(EditorMissionData& mission, int) { mission.dialogueOptions.push_back(GetRecord()); }

void DialogueOptionObject::ForgetLinks(int id) {
    ForgetIn(record.eventIds, id);
    ForgetIn(record.targetId, id);
}

}  // namespace game
