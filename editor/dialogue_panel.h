// DialoguePanel: the tool panel page that makes and edits radio dialogues. Its object list nests
// dialogue rows (level 0), their group rows (1) and the groups' option rows (2); each row object
// carries its DialogueObject, DialogueGroupObject or DialogueOptionObject and its EditorObject.
// Selecting a row shows its section; every edit writes straight into the row's record. A group
// offers at most five options: the add-option button shows only below that. Deleting a row
// deletes the rows beneath it. The mission loader recreates saved dialogues through the three
// Create operations (dialogues, then groups, then options), which place each under its owner.
//
//     panel.CreateGroup({0, "Approach", 1, false, dialogueId});
#pragma once

#include <string>

#include "editor/dialogue_objects.h"
#include "editor/editor_object_list_filter.h"
#include "editor/object_list.h"
#include "editor/object_list_picker.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace game {

// The three settings areas of the dialogue panel, one shown at a time.
class DialogueSections : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> dialogueSection;
    engine::Ref<engine::GameObject> groupSection;
    engine::Ref<engine::GameObject> optionSection;

    template <class V>
    void Fields(V& v) {
        v("dialogueSection", dialogueSection);
        v("groupSection", groupSection);
        v("optionSection", optionSection);
    }

    // Shows the section of a row level (0, 1, 2); any other level hides all three.
    void ShowLevel(int level);
};

class DialoguePanel : public engine::Behaviour {
public:
    static constexpr const char* kDefaultDialogueName = "New dialogue";
    static constexpr const char* kDefaultGroupName = "New group";
    static constexpr const char* kDefaultOptionName = "New option";
    static constexpr const char* kIdPrefix = "ID: ";

    engine::Ref<ObjectList> objectList;
    engine::Ref<DialogueSections> sections;
    engine::Ref<engine::GameObject> addDialogueButton;
    engine::Ref<engine::GameObject> deleteDialogueButton;
    engine::Ref<engine::GameObject> addGroupButton;
    engine::Ref<engine::GameObject> deleteGroupButton;
    engine::Ref<engine::GameObject> addOptionButton;
    engine::Ref<engine::GameObject> deleteOptionButton;
    engine::Ref<engine::GameObject> content;
    engine::Ref<EditorObjectListFilter> chooser;
    engine::Ref<engine::ui::Text> dialogueIdLabel;
    engine::Ref<engine::ui::Text> groupIdLabel;
    engine::Ref<engine::ui::Dropdown> groupModeDropdown;
    engine::Ref<engine::ui::Text> optionIdLabel;
    engine::Ref<ObjectListPicker> optionEventsPicker;
    engine::Ref<engine::ui::InputField> optionTextInput;
    engine::Ref<engine::ui::InputField> optionTargetInput;
    engine::Ref<DialogueObject> selectedDialogue;
    engine::Ref<DialogueGroupObject> selectedGroup;
    engine::Ref<DialogueOptionObject> selectedOption;

    template <class V>
    void Fields(V& v) {
        v("objectList", objectList);
        v("sections", sections);
        v("addDialogueButton", addDialogueButton);
        v("deleteDialogueButton", deleteDialogueButton);
        v("addGroupButton", addGroupButton);
        v("deleteGroupButton", deleteGroupButton);
        v("addOptionButton", addOptionButton);
        v("deleteOptionButton", deleteOptionButton);
        v("content", content);
        v("chooser", chooser);
        v("dialogueIdLabel", dialogueIdLabel);
        v("groupIdLabel", groupIdLabel);
        v("groupModeDropdown", groupModeDropdown);
        v("optionIdLabel", optionIdLabel);
        v("optionEventsPicker", optionEventsPicker);
        v("optionTextInput", optionTextInput);
        v("optionTargetInput", optionTargetInput);
    }

    // Each makes the row and object of a record (null without an object list). A group goes
    // under the dialogue its record names, an option under its group; an owner that is not found
    // leaves the row under the selected row (or at the top).
    DialogueObject* CreateDialogue(const DialogueRecord& record);
    DialogueGroupObject* CreateGroup(const DialogueGroupRecord& record);
    DialogueOptionObject* CreateOption(const DialogueOptionRecord& record);

    // The buttons: a dialogue always; a group under a selected dialogue; an option under a
    // selected group with fewer than five; the selected row deleted.
    void AddDialogue();
    void AddGroup();
    void AddOption();
    void DeleteSelected();

    // The option target chooser: goal-zone events (1) or groups (5); confirming stores the
    // chosen object's id as the selected option's target.
    void OpenEventChooser() { OpenChooser(static_cast<int>(EditorObjectKind::Event)); }
    void OpenGroupChooser() { OpenChooser(static_cast<int>(EditorObjectKind::DialogueGroup)); }
    void ConfirmChooser();
    void CloseChooser();

    // Shows the row's state (the table of buttons and sections by level).
    void OnRowSelected(ListRow* row);
    // The nothing-selected state, the selection kept.
    void ShowNothing();
    // Clears the selection and its highlight; content shown, chooser hidden, buttons kept.
    void ClearSelection();
    // Clears the selection, shows the nothing-selected state and no section.
    void Deselect();

    // The options of a group row, folded ones included.
    static int OptionCount(const ListRow& groupRow);

protected:
    void Start() override;

private:
    void OpenChooser(int kind);
    // The rows being deleted leave the registry now, with their links: the rows inside a folded
    // row were never active and get no OnDestroy.
    void RetireDeletedRows();
    // Selects (without the event) the row of the first object of type T whose id is `id`.
    template <class T>
    void SelectOwner(int id);
    // A fresh name event on the row, writing the row's new names into the object's record.
    template <class T>
    static void GiveNameEvent(ListRow& row, T& object);
    engine::GameObject* RowsRoot() const;
};

}  // namespace game
