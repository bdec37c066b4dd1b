// SingleObjectPicker: a property panel's view of one link to another editor object (an id, 0 for
// none): a label naming the linked object, and open, confirm and clear buttons. Open shows the
// shared object chooser with the picker's kind; Confirm takes the chooser's selection and raises
// picked; Clear raises cleared. The picker never writes a record: its panel listens to picked
// and cleared and calls SetValue when it shows a record. Open and confirm are never shown
// together; every picker that has started is listed in singlePickers, so that opening one
// closes the others that share the chooser.
#pragma once

#include <vector>

#include "editor/editor_object_list_filter.h"
#include "editor/selectable_entry_list.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {

class SingleObjectPicker : public engine::Behaviour {
public:
    static inline engine::EngineStatic<std::vector<engine::Ref<SingleObjectPicker>>> singlePickers;

    int kindFilter = 0;
    engine::Ref<EditorObjectListFilter> chooser;
    IdEvent picked;
    IdEvent cleared;
    engine::Event<> opened;
    engine::Ref<engine::ui::Button> openButton;
    engine::Ref<engine::ui::Button> confirmButton;
    engine::Ref<engine::ui::Button> clearButton;
    engine::Ref<engine::ui::Text> labelText;
    int pickedId = 0;

    template <class V>
    void Fields(V& v) {
        v("kindFilter", kindFilter);
        v("chooser", chooser);
        v("picked", picked);
        v("cleared", cleared);
        v("opened", opened);
        v("openButton", openButton);
        v("confirmButton", confirmButton);
        v("clearButton", clearButton);
        v("labelText", labelText);
    }

    // pickedId = id, then Refresh.
    void SetValue(int id);
    // Shows the entry label of the object pickedId names, with the clear button; an id naming no
    // registered object becomes 0 silently (empty label, clear hidden).
    void Refresh();
    // Closes every other open picker, refreshes the chooser with this kind and shows it; with
    // nothing to choose a warning notice shows and the picker stays closed.
    void Open();
    // Takes the chooser's selected object, when there is one, as pickedId and raises picked;
    // then closes.
    void Confirm();
    // pickedId = 0 with an empty label; raises cleared with the old id when it was not 0.
    void Clear();
    // Chooser, confirm and clear hidden; open shown.
    void Close();

protected:
    void Start() override;
    void OnDestroy() override;
};

// Shared by both pickers: closes the open pickers of both families other than `self` when the
// chooser is open, hides it, refreshes it with the kind, and shows it when it found something
// (else the warning notice); true when it opened.
bool OpenChooserFor(const engine::Behaviour& self, EditorObjectListFilter& chooser, int kindFilter);

// Shows or hides a control's object; nothing for none.
void ShowControl(engine::Component* control, bool shown);

}  // namespace game
