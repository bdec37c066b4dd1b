/*
 * Rebuild swaps the container's rows for a fresh set made from the shared texts and gives each row
 * a pointer to this list, whose ShowDescription fills the box beside it.
 */
#include "frontend/child_list_container.h"

#include <vector>

#include "frontend/formatted_list_entry.h"
#include "frontend/singleton_reference.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"

namespace game {

void ChildListContainer::Rebuild() {
    engine::GameObject* list = container.get();
    if (!list) return;
    engine::Transform& parent = list->transform();
    // Going from the last child down keeps the remaining indices valid, whether or not a destroyed
    // child leaves its parent at once.
    for (int i = parent.childCount() - 1; i >= 0; --i) engine::Destroy(parent.GetChild(i).gameObject());

    const std::vector<std::shared_ptr<TextObject>>* texts = SingletonReference::Get();
    // Without shared texts the list stays empty and the description keeps its old words, as the
    // reset at the end is not reached.
    if (!texts) return;
    if (engine::GameObject* row = rowTemplate.get()) {
        for (std::size_t i = 0; i < texts->size(); ++i) {
            engine::GameObject& copy = engine::Instantiate(*row, engine::Vector3{}, engine::Quaternion::identity());
            copy.transform().SetParent(&parent, false);
            if (FormattedListEntry* entry = copy.GetComponent<FormattedListEntry>())
                entry->Setup((*texts)[i], static_cast<int>(i), this);
        }
    }
    if (engine::ui::Text* d = description.get()) d->text = kNoDescriptionText;
}

void ChildListContainer::ShowDescription(const std::shared_ptr<TextObject>& text) {
    engine::ui::Text* d = description.get();
    // A null text leaves the current description in place.
    if (d && text) d->text = text->GetText();
}

}  // namespace game
