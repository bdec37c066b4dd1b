// EventObject: the record of one mission event, on the event's marker on the editor map (which
// also carries the event's EditorObject, kind 1). The event panel edits the held record in place;
// saving asks for it through GetRecord, with the marker's id and position filled in.
//
//     auto& e = token.AddComponent<EventObject>();
//     e.SetRecord(record);   // takes the record's id and moves the marker to its position
#pragma once

#include "editor/editor_link_holder.h"
#include "editor/mission_editor_manager.h"
#include "mission/editor_mission_data.h"
#include "platform/core/component.h"

namespace game {

class EventObject : public engine::Behaviour, public EditorRecordSource, public EditorLinkHolder {
public:
    EventRecord record;

    template <class V>
    void Fields(V&) {}

    // Gives the marker's EditorObject the record's id (0: one is handed out on first use), moves
    // the marker to the record's position and keeps a copy of the record.
    void SetRecord(const EventRecord& value);
    // The held record with the marker's current id and world position.
    EventRecord GetRecord();

    void AppendRecord(EditorMissionData& mission, int id) override;
    void ForgetLinks(int id) override;
};

}  // namespace game
