// ObjectListPicker: a property panel's view of a list of links (editor ids) as selectable rows,
// with open, confirm and remove buttons. Confirm raises added with the chooser's selection and
// Remove raises removed with the selected row's object; the panel changes its record's list and
// hands it back with SetTargetList, from which the rows are rebuilt (ids naming no registered
// object get no row; the same id twice gives two rows). Every started picker is listed in
// listPickers (see single_object_picker.h for the shared chooser).
#pragma once

#include <vector>

#include "editor/editor_object_list_filter.h"
#include "editor/selectable_entry_list.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace game {

class ObjectListPicker : public engine::Behaviour {
public:
    static inline engine::EngineStatic<std::vector<engine::Ref<ObjectListPicker>>> listPickers;

    int kindFilter = 0;
    engine::Ref<EditorObjectListFilter> chooser;
    EditorObjectEvent entrySelected;
    IdEvent added;
    IdEvent removed;
    engine::Event<> opened;
    engine::Ref<engine::ui::Button> openButton;
    engine::Ref<engine::ui::Button> confirmButton;
    engine::Ref<engine::ui::Button> removeButton;
    engine::Ref<SelectableEntryList> entryList;
    engine::Ref<EditorObject> selectedObject;
    // The owner's list as last handed over. A copy: the owner hands it over after every change.
    std::vector<int> targetList;

    template <class V>
    void Fields(V& v) {
        v("kindFilter", kindFilter);
        v("chooser", chooser);
        v("entrySelected", entrySelected);
        v("added", added);
        v("removed", removed);
        v("opened", opened);
        v("openButton", openButton);
        v("confirmButton", confirmButton);
        v("removeButton", removeButton);
        v("entryList", entryList);
    }

    // targetList = list, then Rebuild.
    void SetTargetList(const std::vector<int>& list);
    // One row per id of targetList that names a registered object, in list order; the first row
    // is then selected. With no row, nothing is selected and the remove button hides.
    void Rebuild();
    // entrySelected with the object; it becomes selectedObject; remove shows when it exists.
    void OnRowSelected(EditorObject* object);
    void Open();
    // Raises added with the chooser's selected object's id, when there is one; then closes.
    void Confirm();
    // Hides remove; raises removed with selectedObject's id when there is one.
    void Remove();
    void Close();
    EditorObject* GetSelectedObject() const { return entryList ? entryList->selectedObject.get() : nullptr; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::ListenerId listening_;
};

}  // namespace game
