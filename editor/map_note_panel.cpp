/*
 * Keeps each note as a pair: a map label holding the MapNote with its record, and a level-0 list
 * row that reaches it through a MapNoteRowLink. Selecting a row fills the edit controls from the
 * record, and the listeners of those controls write straight into the record of the row selected
 * at that moment, so there is no separate save step. Start hooks everything up before its closing
 * Refresh, because ShowEditor counts on the toggle listeners to bring the flag-B section in line.
 */
#include "editor/map_note_panel.h"

#include <algorithm>

#include "editor/editor_object.h"
#include "editor/label_notifier.h"
#include "mission/map_grid.h"
#include "mission/map_label_spawner.h"
#include "mission/map_token.h"
#include "platform/core/transform.h"

namespace game {

namespace {

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

template <class C>
void ShowControl(const engine::Ref<C>& control, bool on) {
    if (C* c = control.get()) c->gameObject().SetActive(on);
}

}  // namespace

// SetNoteType stores the dropdown's value as it is, so a name's place in this list is its stored
// type: counting from 0, "Win" is 1. Reordering the names would change what existing records mean.
const std::vector<std::string>& NoteTypeNames() {
    static const std::vector<std::string> names = {"Event", "Win", "Loss"};
    return names;
}

void MapNote::Apply(const MapNoteRecord& r) {
    EditorObject* e = gameObject().GetComponent<EditorObject>();
    if (!e) e = &gameObject().AddComponent<EditorObject>();
    e->SetId(r.id);
    transform().SetPosition(r.position.ToVector3());
    record = r;
}

// Brings the stored record's id and position up to date from the live object before copying it;
// without an EditorObject the last known id stays.
MapNoteRecord MapNote::GetRecord() {
    if (EditorObject* e = gameObject().GetComponent<EditorObject>()) record.id = e->GetId();
    record.position = SerializableVector3(transform().position());
    return record;
}

void MapNotePanel::Awake() {
    if (!objectList) objectList = gameObject().GetComponentInChildren<ObjectList>(true);
}

void MapNotePanel::Start() {
    if (!objectList) objectList = gameObject().GetComponentInChildren<ObjectList>(true);
    const engine::Ref<MapNotePanel> self(this);
    if (ObjectList* list = objectList.get()) {
        list->changed.AddListener([self] {
            if (self) self->HideEditor();
        });
        list->rowSelected.AddListener([self](ListRow* row) {
            if (self) self->OnRowSelected(row);
        });
    }
    if (engine::ui::Button* b = addButton.get()) b->onClick.AddListener([self] {
        if (self) self->AddNote();
    });
    if (engine::ui::Button* b = deleteButton.get()) b->onClick.AddListener([self] {
        if (self) self->DeleteSelected();
    });
    if (engine::ui::InputField* input = textInput.get()) input->onEndEdit.AddListener([self](const std::string& t) {
        if (self) self->SetText(t);
    });
    if (engine::ui::Dropdown* d = typeDropdown.get()) {
        // The options are filled before the listener is added, so filling them cannot write a type
        // into a record.
        d->ClearOptions();
        d->AddOptions(NoteTypeNames());
        d->RefreshShownValue();
        d->onValueChanged.AddListener([self](int value) {
            if (self) self->SetNoteType(value);
        });
    }
    const engine::Ref<engine::ui::Toggle>* toggles[3] = {&flagAToggle, &flagBToggle, &flagCToggle};
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, so each listener keeps its own 0, 1 or 2, which SetFlag
        // maps to flags A, B and C.
        if (engine::ui::Toggle* t = toggles[i]->get()) t->onValueChanged.AddListener([self, i](bool on) {
            if (self) self->SetFlag(i, on);
        });
    }
    if (ObjectListPicker* picker = objectPicker.get()) {
        picker->opened.AddListener([self] {
            if (self) Show(self->coveredSection.get(), false);
        });
        picker->added.AddListener([self](int id) {
            if (!self) return;
            // Comes before the record lookup, so the section hidden on opening returns even when
            // no note is selected.
            Show(self->coveredSection.get(), true);
            if (MapNoteRecord* r = self->CurrentRecord()) {
                r->objectIds.push_back(id);
                if (self->objectPicker) self->objectPicker->SetTargetList(r->objectIds);
            }
        });
        picker->removed.AddListener([self](int id) {
            if (!self) return;
            if (MapNoteRecord* r = self->CurrentRecord()) {
                const auto at = std::find(r->objectIds.begin(), r->objectIds.end(), id);
                // Erases one entry only: removing 4 from 4, 7, 4 leaves 7, 4. An id that is not in
                // the list changes nothing.
                if (at != r->objectIds.end()) r->objectIds.erase(at);
                if (self->objectPicker) self->objectPicker->SetTargetList(r->objectIds);
            }
        });
    }
    Refresh();
}

EditorObject* MapNotePanel::GetChosenObject() const {
    const EditorObjectListFilter* c = chooser.get();
    return c ? c->GetSelected() : nullptr;
}

void MapNotePanel::Refresh() {
    ObjectList* list = objectList.get();
    if (!list || !list->selectedRow) return HideEditor();
    OnRowSelected(list->selectedRow.get());
}

void MapNotePanel::HideEditor() {
    ShowControl(addButton, true);
    ShowControl(deleteButton, false);
    Show(editSection.get(), false);
}

void MapNotePanel::OnRowSelected(ListRow* row) {
    // Deeper rows and a null row leave both the editor and currentNote as they were.
    if (!row || row->level > 0) return;
    const MapNoteRowLink* link = row->GetComponent<MapNoteRowLink>();
    currentNote = link ? link->note.get() : nullptr;
    ShowEditor();
}

void MapNotePanel::ShowEditor() {
    ShowControl(addButton, true);
    ShowControl(deleteButton, true);
    Show(editSection.get(), true);
    MapNote* note = currentNote.get();
    if (!note) return;
    // A copy, since the toggle listeners invoked below write into the selected note's record while
    // it is being shown.
    const MapNoteRecord r = note->record;
    // Set without notifying, so showing a text does not count as an edit.
    if (engine::ui::InputField* input = textInput.get()) input->SetTextWithoutNotify(r.text);
    if (engine::ui::Dropdown* d = typeDropdown.get()) d->SetValue(r.noteType);
    const bool flags[3] = {r.flagA, r.flagB, r.flagC};
    const engine::Ref<engine::ui::Toggle>* toggles[3] = {&flagAToggle, &flagBToggle, &flagCToggle};
    for (int i = 0; i < 3; ++i) {
        if (engine::ui::Toggle* t = toggles[i]->get()) {
            t->SetIsOn(flags[i]);
            // Once more with the flag, so the flag-B section always matches, changed or not.
            t->onValueChanged.Invoke(flags[i]);
        }
    }
    if (ObjectListPicker* picker = objectPicker.get()) picker->SetTargetList(r.objectIds);
}

void MapNotePanel::AddNote() {
    MapNoteRecord r;
    r.name = kDefaultNoteName;
    CreateNote(r);
}

// Spawns the label first, then the row, and removes the label again if the list gives no row.
// Apply runs after both exist and moves the label from the map position to the one in the record.
MapNote* MapNotePanel::CreateNote(const MapNoteRecord& record) {
    ObjectList* list = objectList.get();
    if (!list) return nullptr;
    const engine::Vector3 at = MapGrid::GetMapPosition();
    MapToken* token = MapLabelSpawner::Spawn(notePrefab, -1, MapLabelSpawner::kNoName, false, at.x, at.y, at.z);
    if (!token) return nullptr;
    engine::GameObject& label = token->gameObject();
    ListRow* row = list->AddRow(0);
    if (!row) {
        token->Remove();
        return nullptr;
    }
    row->SetName(record.name);
    row->SetLeaf(false);
    PairRowWithLabel(*list, *row, label);
    EditorObject* e = label.GetComponent<EditorObject>();
    if (!e) e = &label.AddComponent<EditorObject>();
    e->kind = static_cast<int>(EditorObjectKind::MapNote);
    MapNote& note = label.AddComponent<MapNote>();
    note.Apply(record);
    // Renaming the row from now on updates the record. The first name, set above, needs no event
    // because the record already holds it.
    row->nameChanged = std::make_shared<engine::Event<std::string>>();
    const engine::Ref<MapNote> noteRef(&note);
    row->nameChanged->AddListener([noteRef](const std::string& name) {
        if (MapNote* n = noteRef.get()) n->record.name = name;
    });
    // The only way from a row to its note; OnRowSelected and CurrentRecord both depend on it.
    row->gameObject().AddComponent<MapNoteRowLink>().note = &note;
    return &note;
}

void MapNotePanel::DeleteSelected() {
    if (ObjectList* list = objectList.get()) list->DeleteRow(list->selectedRow.get());
}

// Follows list, selected row, link and note anew on each call, and gives null as soon as one is
// missing. The pointer leads into the note itself, so it should not be kept beyond the note's
// life.
MapNoteRecord* MapNotePanel::CurrentRecord() {
    ObjectList* list = objectList.get();
    ListRow* row = list ? list->selectedRow.get() : nullptr;
    const MapNoteRowLink* link = row ? row->GetComponent<MapNoteRowLink>() : nullptr;
    MapNote* note = link ? link->note.get() : nullptr;
    return note ? &note->record : nullptr;
}

void MapNotePanel::SetText(const std::string& text) {
    if (MapNoteRecord* r = CurrentRecord()) r->text = text;
}

void MapNotePanel::SetNoteType(int type) {
    if (MapNoteRecord* r = CurrentRecord()) r->noteType = type;
}

void MapNotePanel::SetFlag(int which, bool on) {
    if (MapNoteRecord* r = CurrentRecord()) {
        if (which == 0) r->flagA = on;
        if (which == 1) r->flagB = on;
        if (which == 2) r->flagC = on;
    }
    // Outside the record test, so the section follows flag B even when there is no record to write
    // to.
    if (which == 1) Show(flagBSection.get(), on);
}

}  // namespace game
