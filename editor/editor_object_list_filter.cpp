/*
 * Fills an entry list with the registered editor objects that pass the kind filter and passes the
 * player's pick on through onObjectChosen. Enabling attaches one listener to the list and then
 * refreshes it; disabling detaches the listener. The rows are a snapshot, so later registry
 * changes show only after another Refresh.
 */
#include "editor/editor_object_list_filter.h"

#include "editor/editor_entry_label.h"
#include "editor/event_object.h"
#include "editor/mission_editor_manager.h"
#include "platform/core/game_object.h"

namespace game {

bool EditorObjectListFilter::IsLinkable(int kind) {
    return kind != static_cast<int>(EditorObjectKind::MapMarker) && kind != static_cast<int>(EditorObjectKind::MapPoint) &&
           kind != static_cast<int>(EditorObjectKind::PlacedObject);
}

bool EditorObjectListFilter::Offers(int kindFilter, EditorObject& object) {
    // Filter 0 looks at the kind alone, so an event of any type is offered here; the event type
    // test below applies to filter 1.
    if (kindFilter == 0) return IsLinkable(object.kind);
    if (object.kind != kindFilter) return false;
    if (kindFilter == static_cast<int>(EditorObjectKind::Event)) {
        const EventObject* event = object.GetComponent<EventObject>();
        // An object marked as an event but without an EventObject component is not offered.
        return event && event->record.eventType == 0;
    }
    return true;
}

EditorObject* EditorObjectListFilter::GetSelected() const { return entryList ? entryList->selectedObject.get() : nullptr; }

bool EditorObjectListFilter::Refresh() {
    if (!entryList) return false;
    // The old rows go first, so repeated refreshes do not pile up duplicates.
    entryList->entries.clear();
    // A copy: the walk must not follow changes of the registry while the rows are made.
    const std::vector<engine::Ref<EditorObject>> objects = MissionEditorManager::GetRegistry();
    for (const auto& ref : objects) {
        EditorObject* object = ref.get();
        // Refs whose object is gone are skipped along with those the filter refuses.
        if (!object || !Offers(kindFilter, *object)) continue;
        entryList->entries.push_back({EntryLabel(*object), ref});
    }
    entryList->Rebuild();
    return !entryList->entries.empty();
}

void EditorObjectListFilter::OnEnable() {
    // The id check keeps a second enable from adding a second listener, which would report each
    // pick twice.
    if (entryList && !listening_) {
        const engine::Ref<EditorObjectListFilter> self(this);
        listening_ = entryList->selectionChanged.AddListener([self](EditorObject* chosen) {
            if (self) self->OnListSelection(chosen);
        });
    }
    // Comes after the listener is attached, so a selection raised during the rebuild is passed on
    // as well.
    Refresh();
}

void EditorObjectListFilter::OnDisable() {
    if (entryList && listening_) entryList->selectionChanged.RemoveListener(listening_);
    // Resetting the id lets the next OnEnable attach again.
    listening_ = {};
}

}  // namespace game
