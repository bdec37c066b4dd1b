// The three editor objects of a radio dialogue, each on its row of the dialogue panel's object
// list (which nests them: dialogue rows at the top, group rows under their dialogue, option rows
// under their group) beside the row's EditorObject. Each keeps its record; GetRecord fills in
// the row's id and, for groups and options, the id of the row that owns it -- two levels up in
// the hierarchy, the owner row's child container lying between -- so owners are never stored
// while editing.
#pragma once

#include "editor/editor_link_holder.h"
#include "editor/mission_editor_manager.h"
#include "mission/editor_mission_data.h"
#include "platform/core/component.h"

namespace game {

// A dialogue (kind 4).
class DialogueObject : public engine::Behaviour, public EditorRecordSource {
public:
    DialogueRecord record;

    template <class V>
    void Fields(V&) {}

    DialogueRecord GetRecord();
    void AppendRecord(EditorMissionData& mission, int id) override;
};

// A dialogue group (kind 5): mode 0 speaks its options in turn, 1 offers them as a choice.
class DialogueGroupObject : public engine::Behaviour, public EditorRecordSource {
public:
    // The most options a group offers: the radio panel's choice has five places.
    static constexpr int kMaxOptions = 5;

    DialogueGroupRecord record;

    template <class V>
    void Fields(V&) {}

    DialogueGroupRecord GetRecord();
    void AppendRecord(EditorMissionData& mission, int id) override;
};

// A dialogue option (kind 6): its radio line, the group it leads to and the events it starts.
class DialogueOptionObject : public engine::Behaviour, public EditorRecordSource, public EditorLinkHolder {
public:
    DialogueOptionRecord record;

    template <class V>
    void Fields(V&) {}

    DialogueOptionRecord GetRecord();
    void AppendRecord(EditorMissionData& mission, int id) override;
    void ForgetLinks(int id) override;
};

// The id of the editor object on the row two levels above this object; 0 when there is none.
int OwnerRowId(const engine::Component& component);

}  // namespace game
