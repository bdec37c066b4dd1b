/*
 * Fills a row's label from a text and passes clicks to the container that Setup stored.
 */
#include "frontend/formatted_list_entry.h"

#include <string>

namespace game {

void FormattedListEntry::Setup(const std::shared_ptr<TextObject>& textObject, int index, ChildListContainer* owner) {
    text = textObject;
    container = owner;
    // Comes after both stores, so a click hands on the null text, not an earlier one.
    if (!textObject) return;
    if (engine::ui::Text* l = label.get()) l->text = std::to_string(index) + kSeparator + textObject->GetText();
}

void FormattedListEntry::OnClick() {
    if (ChildListContainer* c = container.get()) c->ShowDescription(text);
}

}  // namespace game
