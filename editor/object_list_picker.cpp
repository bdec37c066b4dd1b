/*
 * Shows a list of object ids as rows and turns button presses into requests to change it. Rebuild
 * resolves targetList through the registry, and row selections come back through OnRowSelected
 * into selectedObject. Confirm and Remove only raise events with an id; the rows change when the
 * owner calls SetTargetList. Which buttons show marks the state: Open leaves confirm showing,
 * while Confirm and Close bring the open button back.
 */
#include "editor/object_list_picker.h"

#include <algorithm>

#include "editor/editor_entry_label.h"
#include "editor/mission_editor_manager.h"
#include "editor/single_object_picker.h"
#include "platform/core/game_object.h"

namespace game {

void ObjectListPicker::Start() {
    const engine::Ref<ObjectListPicker> self(this);
    if (openButton) openButton->onClick.AddListener([self] { if (self) self->Open(); });
    if (confirmButton) confirmButton->onClick.AddListener([self] { if (self) self->Confirm(); });
    if (removeButton) removeButton->onClick.AddListener([self] { if (self) self->Remove(); });
    listPickers->emplace_back(this);
}

void ObjectListPicker::OnEnable() {
    // The listener is attached before Rebuild so that a selection made during it is heard, and
    // listening_ keeps it from being attached twice.
    if (entryList && !listening_) {
        const engine::Ref<ObjectListPicker> self(this);
        listening_ = entryList->selectionChanged.AddListener([self](EditorObject* object) {
            if (self) self->OnRowSelected(object);
        });
    }
    Rebuild();
}

void ObjectListPicker::OnDisable() {
    if (entryList && listening_) entryList->selectionChanged.RemoveListener(listening_);
    listening_ = {};
}

void ObjectListPicker::OnDestroy() {
    // Dead references are dropped along with this one, so the shared list does not gather them.
    std::erase_if(*listPickers, [&](const engine::Ref<ObjectListPicker>& p) { return !p || p.get() == this; });
}

void ObjectListPicker::SetTargetList(const std::vector<int>& list) {
    targetList = list;
    Rebuild();
}

void ObjectListPicker::Rebuild() {
    if (!entryList) return;
    entryList->entries.clear();
    const auto& byId = MissionEditorManager::GetRegistryById();
    for (const int id : targetList) {
        const auto it = byId.find(id);
        if (it == byId.end() || !it->second) continue;
        entryList->entries.push_back({EntryLabel(*it->second), it->second});
    }
    entryList->Rebuild();
    if (entryList->entries.empty()) {
        // No row is left to remove: a remove now would name an object the list no longer shows.
        entryList->selectedObject = nullptr;
        entryList->selectedToggle = nullptr;
        selectedObject = nullptr;
        ShowControl(removeButton.get(), false);
    }
}

void ObjectListPicker::OnRowSelected(EditorObject* object) {
    // Listeners of entrySelected still find the previous object in selectedObject.
    entrySelected.Invoke(object);
    selectedObject = object;
    ShowControl(removeButton.get(), object != nullptr);
}

void ObjectListPicker::Open() {
    if (!chooser || !OpenChooserFor(*this, *chooser, kindFilter)) return;
    opened.Invoke();
    ShowControl(confirmButton.get(), true);
    ShowControl(openButton.get(), false);
    ShowControl(removeButton.get(), false);
}

void ObjectListPicker::Confirm() {
    // The chooser's selection is read before the chooser is hidden; with nothing chosen, no event
    // is raised but the controls still return.
    if (EditorObject* chosen = chooser ? chooser->GetSelected() : nullptr) added.Invoke(chosen->GetId());
    ShowControl(chooser.get(), false);
    ShowControl(confirmButton.get(), false);
    ShowControl(openButton.get(), true);
    ShowControl(removeButton.get(), selectedObject.get() != nullptr);
}

void ObjectListPicker::Remove() {
    // Hidden before the event: a listener may call SetTargetList, and a selection made by that
    // rebuild can show the button again.
    ShowControl(removeButton.get(), false);
    if (selectedObject) removed.Invoke(selectedObject->GetId());
}

void ObjectListPicker::Close() {
    ShowControl(chooser.get(), false);
    ShowControl(confirmButton.get(), false);
    ShowControl(removeButton.get(), false);
    ShowControl(openButton.get(), true);
}

}  // namespace game
