// MapPointListItem: one row of the map point list, a category row (with its sub-list) or an item
// row (with its label prefab, or an event channel). The list sets it up; the row's button calls
// OpenSubList (category rows) or Activate (item rows).
#pragma once

#include <memory>
#include <string>

#include "foundation/vellrh_event.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class MapPointList;

class MapPointListItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::GameObject> subList;
    engine::Ref<MapPointList> owner;
    std::string labelTemplate;
    bool disabled = false;
    std::shared_ptr<VellrhEvent> channel;

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("background", background);
    }

    // The label's text and the background's colour (when they are set), and the rest stored.
    void Setup(const std::string& text, engine::GameObject* rowSubList, engine::Color32 colour, MapPointList* list,
               const std::string& rowLabelTemplate, bool rowDisabled, std::shared_ptr<VellrhEvent> rowChannel);
    // Closes the owner's sub-lists, then opens this row's.
    void OpenSubList();
    // Raises the channel when there is one, and nothing else; otherwise, unless disabled, the
    // owner spawns the row's label.
    void Activate();
};

}  // namespace game
