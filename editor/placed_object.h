// PlacedObject: a scenery sprite the player dragged from the prop palette onto the editor map
// (editor object kind 11). It keeps its record -- position, scale, rotation and the palette type,
// which the palette's prefab sets and the editor never changes. Saving asks for GetRecord;
// loading recreates the sprite through PlacedObjectSpawner::Create, which calls Apply.
#pragma once

#include "editor/mission_editor_manager.h"
#include "mission/editor_mission_data.h"
#include "platform/core/component.h"

namespace game {

class PlacedObject : public engine::Behaviour, public EditorRecordSource {
public:
    PlacedObjectRecord record;

    template <class V>
    void Fields(V& v) {
        v("objectType", record.objectType);
    }

    // The record's id on the EditorObject, its position, local scale and Euler rotation on the
    // object; the type is not taken.
    void Apply(const PlacedObjectRecord& value);
    // The held record with the current id (one is handed out when there is none), world
    // position, local scale and rotation.
    PlacedObjectRecord GetRecord();

    void AppendRecord(EditorMissionData& mission, int id) override;

protected:
    // Makes sure the object is an editor object of kind 11 (keeping an EditorObject it carries).
    void Start() override;
};

}  // namespace game
