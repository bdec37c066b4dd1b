/*
 * Builds toggle rows from the entries and turns a switched-on toggle into a selected object.
 * Selection runs through the toggles: Rebuild and SelectIndex switch one on, its listener calls
 * SelectToggle, and that sets the selection and raises the event.
 */
#include "editor/selectable_entry_list.h"

#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace game {

using engine::ui::Toggle;

void SelectableEntryList::Rebuild() {
    // The old rows live until the end of the frame, so they leave the group first and cannot
    // interfere with the new ones.
    for (Row& row : rowsByToggle)
        if (row.toggle) row.toggle->SetGroup(nullptr);
    rowsByToggle.clear();
    // Counting upwards works because Destroy is deferred and the child count does not shrink
    // during the loop.
    for (int i = 0; i < transform().childCount(); ++i) engine::Destroy(transform().GetChild(i).gameObject());
    if (!entryRowPrefab) return;
    const engine::Ref<SelectableEntryList> self(this);
    for (const Entry& entry : entries) {
        engine::GameObject& row = engine::Instantiate(*entryRowPrefab, &transform());
        row.SetActive(true);
        if (auto* label = row.GetComponentInChildren<engine::ui::Text>(true)) label->text = entry.label;
        Toggle* toggle = row.GetComponentInChildren<Toggle>(true);
        if (!toggle) continue;
        // Done before the listener is added and without notice, so a template left on selects
        // nothing.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGroup(toggleGroup.get());
        const engine::Ref<Toggle> ref(toggle);
        toggle->onValueChanged.AddListener([self, ref](bool on) {
            if (on && self && ref) self->SelectToggle(*ref);
        });
        rowsByToggle.push_back({ref, entry});
    }
    if (!rowsByToggle.empty()) rowsByToggle.front().toggle->SetIsOn(true);
}

void SelectableEntryList::SelectToggle(Toggle& toggle) {
    selectedToggle = &toggle;
    // Stays null when no row has this toggle; the event is then raised with null.
    selectedObject = nullptr;
    for (const Row& row : rowsByToggle)
        if (row.toggle.get() == &toggle) {
            selectedObject = row.entry.object;
            break;
        }
    selectionChanged.Invoke(selectedObject.get());
}

void SelectableEntryList::SelectIndex(int i) {
    if (i < 0 || i >= static_cast<int>(entries.size())) return;
    const EditorObject* wanted = entries[static_cast<std::size_t>(i)].object.get();
    // Compares objects, not positions, because an entry whose row had no toggle is missing from
    // rowsByToggle.
    for (const Row& row : rowsByToggle) {
        if (!row.toggle || row.entry.object.get() != wanted) continue;
        // Turning a toggle on selects it through its listener; one already on is selected here.
        if (row.toggle->isOn()) SelectToggle(*row.toggle);
        else row.toggle->SetIsOn(true);
        return;
    }
}

}  // namespace game
