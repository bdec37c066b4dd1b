// Map notes of the mission editor (kind 10): named labels on the tactical map with a text, a
// note type, three flags and a list of linked object ids. Each note is a map label (MapNote on
// it holds the record) and a level-0 row of the note panel's object list; deleting either one
// deletes the other. The panel creates notes (AddNote: the default record at the world origin;
// CreateNote: a loaded record), and while a note's row is selected its controls write straight
// into that note's record. Saving takes MapNote::GetRecord.
#pragma once

#include <string>
#include <vector>

#include "editor/editor_link_holder.h"
#include "editor/editor_object_list_filter.h"
#include "editor/object_list.h"
#include "editor/object_list_picker.h"
#include "mission/editor_mission_data.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"

namespace game {

// The kinds of map note, as the mission plays them (its end trigger's mode): a note an event
// fires, the note of a win, the note of a loss. The type dropdown lists them in this order.
enum class NoteType : int { Event = 0, Win = 1, Loss = 2 };
// The member names, in value order (the dropdown's texts).
const std::vector<std::string>& NoteTypeNames();

class MapNote : public engine::Behaviour, public EditorLinkHolder {
public:
    MapNoteRecord record;

    // A deleted object leaves the note's list.
    void ForgetLinks(int id) override { ForgetIn(record.objectIds, id); }

    template <class V>
    void Fields(V&) {}

    // The object's EditorObject takes the record's id (0: a fresh one), the object moves to the
    // record's position, and the record is kept.
    void Apply(const MapNoteRecord& r);
    // The record with the current id and world position.
    MapNoteRecord GetRecord();
};

// On a note's row: the note it stands for.
class MapNoteRowLink : public engine::Behaviour {
public:
    engine::Ref<MapNote> note;

    template <class V>
    void Fields(V&) {}
};

class MapNotePanel : public engine::Behaviour {
public:
    static constexpr const char* kDefaultNoteName = "Note";

    engine::Ref<ObjectList> objectList;
    engine::Ref<engine::ui::Button> addButton;
    engine::Ref<engine::ui::Button> deleteButton;
    std::string notePrefab;
    engine::Ref<EditorObjectListFilter> chooser;
    engine::Ref<ObjectListPicker> objectPicker;
    engine::Ref<engine::GameObject> coveredSection;
    engine::Ref<engine::GameObject> editSection;
    engine::Ref<engine::ui::InputField> textInput;
    engine::Ref<engine::ui::Dropdown> typeDropdown;
    engine::Ref<engine::ui::Toggle> flagAToggle;
    engine::Ref<engine::ui::Toggle> flagBToggle;
    engine::Ref<engine::ui::Toggle> flagCToggle;
    engine::Ref<engine::GameObject> flagBSection;
    engine::Ref<MapNote> currentNote;

    template <class V>
    void Fields(V& v) {
        v("objectList", objectList);
        v("addButton", addButton);
        v("deleteButton", deleteButton);
        v("notePrefab", notePrefab);
        v("chooser", chooser);
        v("objectPicker", objectPicker);
        v("coveredSection", coveredSection);
        v("editSection", editSection);
        v("textInput", textInput);
        v("typeDropdown", typeDropdown);
        v("flagAToggle", flagAToggle);
        v("flagBToggle", flagBToggle);
        v("flagCToggle", flagCToggle);
        v("flagBSection", flagBSection);
    }

    // HideEditor without a selected row, else OnRowSelected with it.
    void Refresh();
    // Only the add button shows.
    void HideEditor();
    // A level-0 row: its note becomes current and the editor shows it. Others: nothing.
    void OnRowSelected(ListRow* row);
    // The add and delete buttons and the edit section show; the controls show the record.
    void ShowEditor();
    void AddNote();
    // A label from notePrefab on the map, its row (named, a leaf), the pairing both ways, kind
    // 10, the record applied; the row's renames go to the note's name. Null without a map.
    MapNote* CreateNote(const MapNoteRecord& record);
    void DeleteSelected();
    void SetText(const std::string& text);
    void SetNoteType(int type);
    // The selected row's note's record (edited in place); null without one.
    MapNoteRecord* CurrentRecord();
    // The chooser's selected object when it is an editor object.
    EditorObject* GetChosenObject() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void SetFlag(int which, bool on);
};

}  // namespace game
