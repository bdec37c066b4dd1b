/*
 * The trigger holds the text and decides whether the pointer shows it. The single popup registers
 * itself in Awake, and the static Show and Hide reach it through that instance, so both do nothing
 * before then.
 */
#include "campaign/tooltip_popup.h"

#include "platform/core/game_object.h"

namespace game {

void TooltipTrigger::BuildText() {
    if (!buildFromParts) return;
    text.clear();
    for (const auto& part : parts)
        if (part) text += part->GetText();
    hasText = true;
}

void TooltipTrigger::SetText(const std::string& value) {
    text = value;
    hasText = true;
}

void TooltipTrigger::OnPointerEnter(const engine::ui::PointerEventData&) {
    if (hasText) TooltipPopup::Show(anchor.get(), text);
}

void TooltipTrigger::OnPointerExit(const engine::ui::PointerEventData&) {
    if (hasText) TooltipPopup::Hide();
}

void TooltipPopup::Awake() {
    // Must come before Hide, which finds the popup through instance and would otherwise leave the
    // box visible.
    instance = this;
    Hide();
}

void TooltipPopup::Show(const engine::Transform* anchor, const std::string& text) {
    TooltipPopup* popup = instance.get();
    if (!popup) return;
    if (anchor) popup->transform().SetPosition(anchor->position());
    if (engine::ui::Text* l = popup->label.get()) l->text = text;
    popup->gameObject().SetActive(true);
}

void TooltipPopup::Hide() {
    if (TooltipPopup* popup = instance.get()) popup->gameObject().SetActive(false);
}

}  // namespace game
