// EditorObjectListFilter: the editor's object chooser -- the registered editor objects of one
// kind (kindFilter 1 to 14), or of every kind the built mission can link to (0), as rows of its
// entry list, from which the player picks one. Activating its object refreshes it with the
// current registry and filter, so callers set kindFilter first and then show it. The event
// filter (1) offers goal-zone events only (event type 0), the only events others can start.
//
//     chooser.kindFilter = 3;
//     if (chooser.Refresh()) chooser.gameObject().SetActive(true);
#pragma once

#include "editor/selectable_entry_list.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class EditorObjectListFilter : public engine::Behaviour {
public:
    int kindFilter = 0;
    EditorObjectEvent onObjectChosen;
    engine::Ref<SelectableEntryList> entryList;

    template <class V>
    void Fields(V& v) {
        v("kindFilter", kindFilter);
        v("entryList", entryList);
    }

    // Whether kind filter 0 offers objects of this kind: map markers, map points and placed
    // sprites get no object in the built mission that a link could reach.
    static bool IsLinkable(int kind);
    // Whether the chooser with this filter offers the object.
    static bool Offers(int kindFilter, EditorObject& object);

    // The entry list's selected object, or null.
    EditorObject* GetSelected() const;
    // Fills the entry list from the registry, in its order, and rebuilds its rows (the first row
    // is selected); true when at least one object was listed.
    bool Refresh();
    // Raises onObjectChosen.
    void OnListSelection(EditorObject* chosen) { onObjectChosen.Invoke(chosen); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId listening_;
};

}  // namespace game
