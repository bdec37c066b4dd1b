/*
 * Fetches the text anew on each Show, but writes the label only when the string differs.
 */
#include "frontend/text_object_label.h"

#include "platform/core/game_object.h"

namespace game {

void TextObjectLabel::Awake() { label_ = GetComponent<engine::ui::Text>(); }

void TextObjectLabel::Show() {
    if (!label_ || !text) return;
    std::string now = text->GetText();
    if (label_->text != now) label_->text = std::move(now);
}

}  // namespace game
