/*
 * Keeps an event's record in step with its marker: SetRecord hands id and position to the marker,
 * and GetRecord reads them back, so a marker moved in between is saved where it stands.
 */
#include "editor/event_object.h"

#include "editor/editor_object.h"
#include "platform/core/game_object.h"

namespace game {

void EventObject::SetRecord(const EventRecord& value) {
    record = value;
    if (auto* editorObject = GetComponent<EditorObject>()) editorObject->SetId(value.id);
    transform().SetPosition(value.position.ToVector3());
}

EventRecord EventObject::GetRecord() {
    if (auto* editorObject = GetComponent<EditorObject>()) record.id = editorObject->GetId();
    record.position = SerializableVector3(transform().position());
    return record;
}

void EventObject::AppendRecord(EditorMissionData& mission, int) { mission.events.push_back(GetRecord()); }

// Nine id lists and seven single links are covered; a link field missing here would keep the id of
// a forgotten object.
void EventObject::ForgetLinks(int id) {
    EventRecord& r = record;
    for (std::vector<int>* ids : {&r.extraObjectIds, &r.requiredObjectIds, &r.activateIds, &r.deactivateIds,
                                  &r.endTriggerIds, &r.successIds, &r.failureIds, &r.followerIds, &r.ruleUnitIds})
        ForgetIn(*ids, id);
    for (int* link : {&r.followedObjectId, &r.followUnitId, &r.followTargetId, &r.leashUnitId, &r.extraUnitId,
                      &r.ruleUnitId, &r.optionUnitId})
        ForgetIn(*link, id);
}

}  // namespace game
