// LabelNotifier: tells the editor's panels about a map label they pair with a row: firstEvent
// when the label starts, removed when it is destroyed (however that happens), each with the
// label's object. A panel that adds a label adds one when the prefab has none.
#pragma once

#include "editor/object_list.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace game {

class LabelNotifier : public engine::Behaviour {
public:
    engine::Event<engine::GameObject*> firstEvent;
    engine::Event<engine::GameObject*> removed;

    template <class V>
    void Fields(V&) {}

protected:
    void Start() override { firstEvent.Invoke(&gameObject()); }
    void OnDestroy() override { removed.Invoke(&gameObject()); }
};

// Pairs a row of the list with a map label: the row's end removes the label (through its map
// token when it has one), the label's end deletes the row. Adds the label's notifier when it has
// none.
void PairRowWithLabel(ObjectList& list, ListRow& row, engine::GameObject& label);

}  // namespace game
