/*
 * Copies the localised string into the text element on enabling and on every update, assigning it
 * only when it differs from what is shown.
 */
#include "frontend/menus/localised_label.h"

#include "platform/core/game_object.h"

namespace game {

void LocalisedLabel::Refresh() {
    engine::ui::Text* t = target ? target.get() : GetComponent<engine::ui::Text>();
    if (!t || !text) return;
    std::string shown = text->GetText();
    if (t->text != shown) t->text = std::move(shown);
}

}  // namespace game
