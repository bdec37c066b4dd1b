// FormattedListEntry: one numbered row of a ChildListContainer. Setup labels it
// "<index><kSeparator><text>"; a click on the row shows its text in the container's description.
#pragma once

#include <memory>

#include "foundation/text_object.h"
#include "frontend/child_list_container.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

class FormattedListEntry : public engine::Behaviour {
public:
    static constexpr const char* kSeparator = ". ";

    engine::Ref<engine::ui::Text> label;
    std::shared_ptr<TextObject> text;
    engine::Ref<ChildListContainer> container;

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("text", text);
        v("container", container);
    }

    // Stores the text and the container; with a text, the label reads index, separator and the
    // text in the current language (without one the label is left as it is).
    void Setup(const std::shared_ptr<TextObject>& textObject, int index, ChildListContainer* owner);
    // With a container: ChildListContainer::ShowDescription of the row's text.
    void OnClick();
};

}  // namespace game
