// SelectableEntryList: a list of toggle rows, at most one of them on, each naming an editor
// object. Its owner (the object chooser, a list picker) fills `entries` with (label, object)
// pairs and calls Rebuild; the rows are copies of the row template made under the list's own
// transform, each with a text (the label) and a toggle that joins toggleGroup. Turning a row on
// selects its object and raises selectionChanged; a rebuild with entries selects the first row.
//
//     list.entries = {{EntryLabel(a), &a}, {EntryLabel(b), &b}};
//     list.Rebuild();   // selectionChanged(&a)
#pragma once

#include <string>
#include <vector>

#include "editor/editor_object.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace game {

// Raised with the object an entry list, a list picker or the chooser selected (null: none).
using EditorObjectEvent = engine::Event<EditorObject*>;
// Raised with an editor object's id.
using IdEvent = engine::Event<int>;

class SelectableEntryList : public engine::Behaviour {
public:
    struct Entry {
        std::string label;
        engine::Ref<EditorObject> object;
    };
    struct Row {
        engine::Ref<engine::ui::Toggle> toggle;
        Entry entry;
    };

    // A row: a text and a toggle somewhere beneath it; kept inactive, each copy is activated.
    engine::Ref<engine::GameObject> entryRowPrefab;
    engine::Ref<engine::ui::ToggleGroup> toggleGroup;
    std::vector<Entry> entries;
    engine::Ref<EditorObject> selectedObject;
    engine::Ref<engine::ui::Toggle> selectedToggle;
    // One per row made by the last rebuild, in row order.
    std::vector<Row> rowsByToggle;
    EditorObjectEvent selectionChanged;

    template <class V>
    void Fields(V& v) {
        v("entryRowPrefab", entryRowPrefab);
        v("toggleGroup", toggleGroup);
    }

    // Destroys the rows (at the end of the frame), makes one per entry in order and switches the
    // first one on, which selects it. Without entries the selection stays as it was.
    void Rebuild();
    // The toggle's row becomes the selection; selectionChanged is raised with its object.
    void SelectToggle(engine::ui::Toggle& toggle);
    // Selects the first row showing entry i's object (its toggle on), raising selectionChanged;
    // an index outside entries does nothing.
    void SelectIndex(int i);
};

}  // namespace game
