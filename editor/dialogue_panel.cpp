/*
 * Builds the dialogue, group and option rows of the object list, and keeps the settings area in
 * step with the selected row. Creation adds a row, attaches the record object, then the
 * EditorObject, then the name listener. The list's rowSelected event leads to OnRowSelected, which
 * sets one of the selected fields and fills the inputs; the input listeners set up in Start write
 * back through those fields. When the list reports a change, rows being deleted are retired and
 * the selection is dropped. The picker and the chooser each hide the content area while open.
 */
#include "editor/dialogue_panel.h"

#include <algorithm>

#include "editor/editor_text.h"
#include "platform/core/debug.h"
#include "platform/io/culture.h"
#include "platform/io/text.h"

namespace game {

using engine::Ref;

namespace {

void Show(const Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetLabel(const Ref<engine::ui::Text>& label, int id) {
    if (label) label->text = DialoguePanel::kIdPrefix + std::to_string(id);
}

int IdOf(engine::Component& c) {
    EditorObject* e = c.GetComponent<EditorObject>();
    return e ? e->GetId() : 0;
}

// The row's EditorObject of the kind, with the record's id (0: a fresh one), registered at once
// so that rows inside a folded owner are listed and saved too.
void MakeEditorObject(ListRow& row, EditorObjectKind kind, int id) {
    auto& e = row.gameObject().AddComponent<EditorObject>();
    e.kind = static_cast<int>(kind);
    // A negative id is raised to 0, so it is handled like that of a fresh object.
    e.SetId(std::max(id, 0));
}

}  // namespace

void DialogueSections::ShowLevel(int level) {
    Show(dialogueSection, level == 0);
    Show(groupSection, level == 1);
    Show(optionSection, level == 2);
}

// The searches for owners and for deleted rows start here: at the list's rootArea when it is set,
// otherwise at the list's own object. Null only when there is no list.
engine::GameObject* DialoguePanel::RowsRoot() const {
    if (!objectList) return nullptr;
    return objectList->rootArea ? &objectList->rootArea->gameObject() : &objectList->gameObject();
}

template <class T>
void DialoguePanel::GiveNameEvent(ListRow& row, T& object) {
    // Replaces the event the row held before, so listeners added to that earlier one no longer
    // hear of this row's names. The listener holds a Ref and tests it, because the event can
    // outlive the object.
    row.nameChanged = std::make_shared<engine::Event<std::string>>();
    const Ref<T> ref(&object);
    row.nameChanged->AddListener([ref](const std::string& name) {
        if (ref) ref->record.name = CleanEditorText(name, kEditorNameLength);
    });
}

template <class T>
void DialoguePanel::SelectOwner(int id) {
    engine::GameObject* root = RowsRoot();
    if (!root) return;
    // Passing true takes in inactive objects, so an owner inside a folded row is found as well.
    for (T* owner : root->GetComponentsInChildren<T>(true)) {
        // The id comes from GetRecord and not from the record field, because that field can still
        // hold 0 for an object created in the editor until GetRecord refreshes it. When no id
        // matches, the loop ends with the selection unchanged.
        if (owner->GetRecord().id != id) continue;
        objectList->SetSelectedDirect(owner->template GetComponent<ListRow>());
        return;
    }
}

void DialoguePanel::Start() {
    if (!objectList) objectList = gameObject().GetComponentInChildren<ObjectList>();
    // The listeners capture this Ref instead of the bare pointer, so each can test whether the
    // panel still exists before touching it.
    const Ref<DialoguePanel> self(this);
    if (objectList) {
        objectList->changed.AddListener([self] {
            if (!self) return;
            self->RetireDeletedRows();
            self->Deselect();
        });
        objectList->rowSelected.AddListener([self](ListRow* row) { if (self) self->OnRowSelected(row); });
    }
    if (groupModeDropdown) {
        groupModeDropdown->ClearOptions();
        // The order matters: the index in the dropdown is stored directly as the group's mode, 0
        // for the first entry and 1 for the second.
        groupModeDropdown->AddOptions({"Spoken in turn", "Player chooses"});
        groupModeDropdown->RefreshShownValue();
        groupModeDropdown->onValueChanged.AddListener([self](int mode) {
            if (!self || !self->objectList || !self->objectList->selectedRow) return;
            // The group is read again from the row selected at this moment. If that row is not a
            // group, selectedGroup becomes null and no record changes.
            self->selectedGroup = self->objectList->selectedRow->GetComponent<DialogueGroupObject>();
            if (self->selectedGroup) self->selectedGroup->record.mode = mode;
        });
    }
    if (optionTargetInput) {
        optionTargetInput->onValidateInput.push_back([](const std::string&, int, char32_t c) {
            // Returning U+0000 refuses the character, so a sign or a space cannot be typed into
            // the target.
            return c >= U'0' && c <= U'9' ? c : U'\0';
        });
        optionTargetInput->onEndEdit.AddListener([self](const std::string& text) {
            // Text that does not read as an int stores 0, the same value ForgetLinks leaves in a
            // link it unsets.
            if (self && self->selectedOption)
                self->selectedOption->record.targetId = engine::Culture::Current().ParseInt(text).value_or(0);
        });
    }
    if (optionTextInput)
        optionTextInput->onEndEdit.AddListener([self](const std::string& text) {
            if (self && self->selectedOption) self->selectedOption->record.text = CleanEditorText(text, kEditorTextLength);
        });
    if (optionEventsPicker) {
        const Ref<ObjectListPicker> picker = optionEventsPicker;
        picker->opened.AddListener([self] { if (self) Show(self->content, false); });
        picker->added.AddListener([self, picker](int id) {
            if (!self) return;
            // The content comes back before the test for an option, so it does not stay hidden
            // when no option is selected.
            Show(self->content, true);
            if (!self->selectedOption) return;
            self->selectedOption->record.eventIds.push_back(id);
            if (picker) picker->SetTargetList(self->selectedOption->record.eventIds);
        });
        picker->removed.AddListener([self, picker](int id) {
            if (!self || !self->selectedOption) return;
            std::vector<int>& ids = self->selectedOption->record.eventIds;
            // Only the first match is erased. The list may hold an id twice, since adding does not
            // look for duplicates: removing 4 from 4, 7, 4 leaves 7, 4.
            if (const auto at = std::find(ids.begin(), ids.end(), id); at != ids.end()) ids.erase(at);
            if (picker) picker->SetTargetList(ids);
        });
    }
}

DialogueObject* DialoguePanel::CreateDialogue(const DialogueRecord& record) {
    if (!objectList) return nullptr;
    // The selection decides where AddRow puts a row, so it is emptied for the call and then put
    // back. It is restored before the null test, so a failed AddRow does not lose it either.
    const Ref<ListRow> keep = objectList->selectedRow;
    // A dialogue always goes to the top, whatever is selected.
    objectList->SetSelectedDirect(nullptr);
    ListRow* row = objectList->AddRow(0);
    objectList->SetSelectedDirect(keep.get());
    if (!row) return nullptr;
    DialogueRecord copy = record;
    copy.name = CleanEditorText(record.name, kEditorNameLength);
    row->SetName(copy.name);
    auto& dialogue = row->gameObject().AddComponent<DialogueObject>();
    dialogue.record = copy;
    MakeEditorObject(*row, EditorObjectKind::Dialogue, record.id);
    GiveNameEvent(*row, dialogue);
    return &dialogue;
}

DialogueGroupObject* DialoguePanel::CreateGroup(const DialogueGroupRecord& record) {
    if (!objectList) return nullptr;
    // An owner id of 0 means the row goes under the current selection, which is how AddGroup uses
    // this. With another id the owner becomes the selected row and stays selected afterwards,
    // unlike in CreateDialogue.
    if (record.dialogueId != 0) SelectOwner<DialogueObject>(record.dialogueId);
    ListRow* row = objectList->AddRow(1);
    if (!row) return nullptr;
    DialogueGroupRecord copy = record;
    copy.name = CleanEditorText(record.name, kEditorNameLength);
    row->SetName(copy.name);
    auto& group = row->gameObject().AddComponent<DialogueGroupObject>();
    group.record = copy;
    MakeEditorObject(*row, EditorObjectKind::DialogueGroup, record.id);
    GiveNameEvent(*row, group);
    return &group;
}

DialogueOptionObject* DialoguePanel::CreateOption(const DialogueOptionRecord& record) {
    if (!objectList) return nullptr;
    if (record.groupId != 0) SelectOwner<DialogueGroupObject>(record.groupId);
    ListRow* row = objectList->AddRow(2);
    if (!row) return nullptr;
    row->SetLeaf(false);
    // The selected row is the owning group here, either found by SelectOwner or already selected
    // by the user; it is unfolded to show the new option.
    if (objectList->selectedRow) objectList->selectedRow->SetExpanded(true);
    DialogueOptionRecord copy = record;
    copy.name = CleanEditorText(record.name, kEditorNameLength);
    copy.text = CleanEditorText(record.text, kEditorTextLength);
    auto& option = row->gameObject().AddComponent<DialogueOptionObject>();
    option.record = copy;
    MakeEditorObject(*row, EditorObjectKind::DialogueOption, record.id);
    GiveNameEvent(*row, option);
    row->SetName(copy.name);
    return &option;
}

void DialoguePanel::AddDialogue() { CreateDialogue({0, kDefaultDialogueName, 0, 0}); }

void DialoguePanel::AddGroup() {
    ListRow* selected = objectList ? objectList->selectedRow.get() : nullptr;
    if (!selected || selected->level != 0) return;
    selected->SetExpanded(true);
    // The first 0 asks for a fresh id; the 0 after the name is the dialogue id, which leaves the
    // selected row as the owner.
    CreateGroup({0, kDefaultGroupName, 0, false, 0});
}

void DialoguePanel::AddOption() {
    ListRow* selected = objectList ? objectList->selectedRow.get() : nullptr;
    // The limit is tested here as well as on the button: a group with 4 options gets a fifth, a
    // group with 5 is left as it is.
    if (!selected || selected->level != 1 || OptionCount(*selected) >= DialogueGroupObject::kMaxOptions) return;
    CreateOption({0, kDefaultOptionName, "", 0, {}, 0});
    // Runs the group's display again so the add-option button follows the new count: going from 4
    // options to 5 hides it.
    OnRowSelected(selected);
}

void DialoguePanel::RetireDeletedRows() {
    engine::GameObject* root = RowsRoot();
    if (!root) return;
    for (EditorObject* object : root->GetComponentsInChildren<EditorObject>(true)) {
        // Climbs from the object towards the root, which is itself left out. A pending deletion on
        // any ancestor counts as much as one on the row, so an option is retired when only its
        // dialogue row was deleted. The break keeps Retire to one call per object in a pass.
        for (const engine::Transform* t = &object->transform(); t && t != &root->transform(); t = t->parent()) {
            if (!t->gameObject().destroyPending()) continue;
            object->Retire();
            break;
        }
    }
}

void DialoguePanel::DeleteSelected() {
    if (objectList && objectList->selectedRow) objectList->DeleteRow(objectList->selectedRow.get());
}

int DialoguePanel::OptionCount(const ListRow& groupRow) {
    int count = 0;
    for (const DialogueOptionObject* option : groupRow.gameObject().GetComponentsInChildren<DialogueOptionObject>(true))
        count += option->gameObject().destroyPending() ? 0 : 1;
    return count;
}

void DialoguePanel::OnRowSelected(ListRow* row) {
    if (!row) {
        engine::Debug::Log("DialoguePanel: a row selection without a row");
        return;
    }
    const int level = row->level;
    Show(addDialogueButton, level == 0);
    Show(deleteDialogueButton, level == 0);
    Show(addGroupButton, level == 0);
    Show(deleteGroupButton, level == 1);
    Show(addOptionButton, level == 1 && OptionCount(*row) < DialogueGroupObject::kMaxOptions);
    Show(deleteOptionButton, level == 2);
    if (sections) sections->ShowLevel(level);
    if (level == 0) {
        // Each branch sets only the selected field of its own level; the other two keep what they
        // held.
        selectedDialogue = row->GetComponent<DialogueObject>();
        SetLabel(dialogueIdLabel, IdOf(*row));
    } else if (level == 1) {
        selectedGroup = row->GetComponent<DialogueGroupObject>();
        SetLabel(groupIdLabel, IdOf(*row));
        if (groupModeDropdown && selectedGroup) {
            // Set without notifying, because the dropdown's own listener would otherwise run and
            // write the mode back into the record.
            groupModeDropdown->SetValueWithoutNotify(selectedGroup->record.mode);
            groupModeDropdown->RefreshShownValue();
        }
    } else if (level == 2) {
        selectedOption = row->GetComponent<DialogueOptionObject>();
        SetLabel(optionIdLabel, IdOf(*row));
        if (selectedOption) {
            if (optionEventsPicker) optionEventsPicker->SetTargetList(selectedOption->record.eventIds);
            if (optionTargetInput) optionTargetInput->SetTextWithoutNotify(std::to_string(selectedOption->record.targetId));
            if (optionTextInput) optionTextInput->SetTextWithoutNotify(selectedOption->record.text);
        }
    }
}

void DialoguePanel::ShowNothing() {
    Show(addDialogueButton, true);
    for (const Ref<engine::GameObject>* b : {&deleteDialogueButton, &addGroupButton, &deleteGroupButton, &addOptionButton, &deleteOptionButton})
        Show(*b, false);
}

void DialoguePanel::ClearSelection() {
    if (objectList && objectList->selectedRow) {
        objectList->selectedRow->SetHighlighted(false);
        objectList->SetSelectedDirect(nullptr);
    }
    CloseChooser();
}

void DialoguePanel::Deselect() {
    if (objectList) {
        if (objectList->selectedRow) objectList->selectedRow->SetHighlighted(false);
        objectList->SetSelectedDirect(nullptr);
    }
    ShowNothing();
    // Level -1 matches none of the three sections, so all are hidden.
    if (sections) sections->ShowLevel(-1);
    CloseChooser();
}

void DialoguePanel::OpenChooser(int kind) {
    if (!chooser) return;
    // The filter must be set before the chooser is shown or refreshed, as both list objects by it.
    chooser->kindFilter = kind;
    Show(content, false);
    // Showing the chooser refreshes it; one already shown is refreshed for the new kind here.
    if (chooser->gameObject().activeSelf()) chooser->Refresh();
    else chooser->gameObject().SetActive(true);
}

void DialoguePanel::ConfirmChooser() {
    // Closing first brings the content back even when nothing was chosen or no option is selected.
    CloseChooser();
    EditorObject* chosen = chooser ? chooser->GetSelected() : nullptr;
    if (!chosen || !selectedOption) return;
    selectedOption->record.targetId = chosen->GetId();
    if (optionTargetInput) optionTargetInput->SetTextWithoutNotify(std::to_string(selectedOption->record.targetId));
}

void DialoguePanel::CloseChooser() {
    Show(content, true);
    if (chooser) chooser->gameObject().SetActive(false);
}

}  // namespace game
