/*
 * Ties the lives of a list row and a map label together with one listener on each side. Both test
 * whether the partner is already gone or going, which keeps a deletion from bouncing back and
 * forth.
 */
#include "editor/label_notifier.h"

#include "mission/map_token.h"

namespace game {

void PairRowWithLabel(ObjectList& list, ListRow& row, engine::GameObject& label) {
    const engine::Ref<engine::GameObject> labelRef(&label);
    row.destroyed.AddListener([labelRef] {
        engine::GameObject* l = labelRef.get();
        // Null or pending here means the label's own end came first.
        if (!l || l->destroyPending()) return;
        if (MapToken* token = l->GetComponent<MapToken>()) token->Remove();
        else engine::Destroy(*l);
    });
    LabelNotifier* notifier = label.GetComponent<LabelNotifier>();
    if (!notifier) notifier = &label.AddComponent<LabelNotifier>();
    const engine::Ref<ObjectList> listRef(&list);
    const engine::Ref<ListRow> rowRef(&row);
    notifier->removed.AddListener([listRef, rowRef](engine::GameObject*) {
        ListRow* r = rowRef.get();
        if (listRef && r && !r->gameObject().destroyPending()) listRef->DeleteRow(r);
    });
}

}  // namespace game
