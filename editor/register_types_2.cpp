// One group of RegisterEditorTypes(): the editor's pickers and object chooser, the start date
// inputs, placed sprites, and the event and dialogue panels with their objects.
#include "editor/dialogue_objects.h"
#include "editor/dialogue_panel.h"
#include "editor/editor_aspect_fitter.h"
#include "editor/editor_input_widgets.h"
#include "editor/editor_object_list_filter.h"
#include "editor/event_object.h"
#include "editor/event_panel.h"
#include "editor/object_list_picker.h"
#include "editor/placed_object.h"
#include "editor/placed_object_spawner.h"
#include "editor/pointer_event_relay.h"
#include "editor/register_types_groups.h"
#include "editor/selectable_entry_list.h"
#include "editor/single_object_picker.h"
#include "platform/core/type_registry.h"

namespace game {

// Works on the same shared registry as the first group. A method that is to be reached by name
// needs a Hook line here; registering its component alone does not name it.
void RegisterEditorTypes2() {
    auto& r = engine::TypeRegistry::Get();
    // Its field list is empty, so only the type's name is registered and `clicked` is not among
    // the stored fields.
    r.RegisterComponent<PointerEventRelay>("PointerEventRelay");
    // Only the row template and the toggle group are fields. The entries are not, so the owner has
    // to fill them before Rebuild has anything to show.
    r.RegisterComponent<SelectableEntryList>("SelectableEntryList").Hook("Rebuild", &SelectableEntryList::Rebuild);
    r.RegisterComponent<EditorObjectListFilter>("EditorObjectListFilter");
    // The picker's Start already connects its open, confirm and clear buttons to these methods.
    // Close has no button of its own there, so it is reached through this name or from code.
    // pickedId is not a field and begins at 0 until SetValue or Confirm sets it.
    r.RegisterComponent<SingleObjectPicker>("SingleObjectPicker")
        .Hook("Open", &SingleObjectPicker::Open)
        .Hook("Confirm", &SingleObjectPicker::Confirm)
        .Hook("Clear", &SingleObjectPicker::Clear)
        .Hook("Close", &SingleObjectPicker::Close);
    // Same shape as the single picker, but with Remove where that one has Clear.
    r.RegisterComponent<ObjectListPicker>("ObjectListPicker")
        .Hook("Open", &ObjectListPicker::Open)
        .Hook("Confirm", &ObjectListPicker::Confirm)
        .Hook("Remove", &ObjectListPicker::Remove)
        .Hook("Close", &ObjectListPicker::Close);
    r.RegisterComponent<EditorInputWidgets>("EditorInputWidgets");
    r.RegisterComponent<PlacedObject>("PlacedObject");
    r.RegisterComponent<PlacedObjectSpawner>("PlacedObjectSpawner");
    r.RegisterComponent<EditorAspectFitter>("EditorAspectFitter");
    r.RegisterComponent<EventObject>("EventObject");
    r.RegisterComponent<EventRowLink>("EventRowLink");
    // Three Choose names stand against seven Confirm names, so they do not pair up one to one: it
    // is the Confirm name that tells the purposes apart. A further purpose handled in this way
    // needs its own line in this chain.
    r.RegisterComponent<EventPanel>("EventPanel")
        .Hook("NewEvent", &EventPanel::NewEvent)
        .Hook("DeleteSelectedEvent", &EventPanel::DeleteSelectedEvent)
        .Hook("RefreshSelection", &EventPanel::RefreshSelection)
        .Hook("ClearSelection", &EventPanel::ClearSelection)
        .Hook("ChooseAnyObject", &EventPanel::ChooseAnyObject)
        .Hook("ChooseUnit", &EventPanel::ChooseUnit)
        .Hook("ChooseEvent", &EventPanel::ChooseEvent)
        .Hook("ConfirmLeashUnit", &EventPanel::ConfirmLeashUnit)
        .Hook("ConfirmExtraUnit", &EventPanel::ConfirmExtraUnit)
        .Hook("ConfirmRuleUnit", &EventPanel::ConfirmRuleUnit)
        .Hook("ConfirmFollowedObject", &EventPanel::ConfirmFollowedObject)
        .Hook("ConfirmFollowUnit", &EventPanel::ConfirmFollowUnit)
        .Hook("ConfirmOptionUnit", &EventPanel::ConfirmOptionUnit)
        .Hook("ConfirmFollowTarget", &EventPanel::ConfirmFollowTarget)
        .Hook("CloseChooser", &EventPanel::CloseChooser)
        .Hook("SetFollowsObject", &EventPanel::SetFollowsObject);
    // The dialogue objects and DialogueSections have no hooks; the named actions of this part are
    // all on DialoguePanel.
    r.RegisterComponent<DialogueObject>("DialogueObject");
    r.RegisterComponent<DialogueGroupObject>("DialogueGroupObject");
    r.RegisterComponent<DialogueOptionObject>("DialogueOptionObject");
    r.RegisterComponent<DialogueSections>("DialogueSections");
    // Unlike EventPanel, one ConfirmChooser and one CloseChooser serve both the event and the
    // group chooser, so the hook's name does not tell which of the two was opened.
    r.RegisterComponent<DialoguePanel>("DialoguePanel")
        .Hook("AddDialogue", &DialoguePanel::AddDialogue)
        .Hook("AddGroup", &DialoguePanel::AddGroup)
        .Hook("AddOption", &DialoguePanel::AddOption)
        .Hook("DeleteSelected", &DialoguePanel::DeleteSelected)
        .Hook("OpenEventChooser", &DialoguePanel::OpenEventChooser)
        .Hook("OpenGroupChooser", &DialoguePanel::OpenGroupChooser)
        .Hook("ConfirmChooser", &DialoguePanel::ConfirmChooser)
        .Hook("CloseChooser", &DialoguePanel::CloseChooser)
        .Hook("ClearSelection", &DialoguePanel::ClearSelection)
        .Hook("Deselect", &DialoguePanel::Deselect);
}

}  // namespace game
