/*
 * Pushes the state of the linked toggle, dropdown, slider and selectable into their visuals, once
 * on waking and again on every late update; a link that resolves to null skips only its own part.
 */
#include "frontend/menus/control_view.h"

#include <fmt/format.h>

#include "platform/core/mathf.h"

namespace game {

void ControlView::Awake() {
    // Taken before the first Refresh, which may overwrite the colour with dimmedColour; read
    // afterwards, the dimmed tint could be kept as the normal one.
    if (const engine::ui::Graphic* g = graphic.get()) normalColour_ = g->color;
    Refresh();
}

void ControlView::Refresh() {
    if (const engine::ui::Toggle* t = toggle.get())
        if (engine::GameObject* mark = checkmark.get(); mark && mark->activeSelf() != t->isOn()) mark->SetActive(t->isOn());
    if (const engine::ui::Dropdown* d = dropdown.get())
        if (engine::ui::Text* c = caption.get()) c->text = d->captionText();
    if (const engine::ui::Slider* s = slider.get()) {
        if (engine::ui::Text* t = valueText.get()) t->text = fmt::format("{}", engine::Mathf::ToInt(s->value()));
        if (engine::ui::RectTransform* f = fill.get()) f->anchorMax.x = s->normalizedValue();
    }
    if (const engine::ui::Selectable* s = selectable.get())
        if (engine::ui::Graphic* g = graphic.get()) g->color = s->interactable ? normalColour_ : dimmedColour;
}

}  // namespace game
