/*
 * Start registers the tooltip in a static reference, and the static Show and Hide act through it,
 * so until a tooltip has started they only log a warning. Show sets the text before it turns the
 * box on.
 */
#include "frontend/cursor_tooltip.h"

#include "platform/core/debug.h"
#include "platform/core/transform.h"
#include "platform/servers/input.h"

namespace game {

void CursorTooltip::Show(const std::string& text) {
    CursorTooltip* tooltip = instance.get();
    engine::ui::Text* labelText = tooltip ? tooltip->label.get() : nullptr;
    if (!labelText) {
        engine::Debug::LogWarning("CursorTooltip.Show: no tooltip with a label in this scene");
        return;
    }
    labelText->text = text;
    if (engine::GameObject* b = tooltip->box.get()) b->SetActive(true);
}

void CursorTooltip::Hide() {
    CursorTooltip* tooltip = instance.get();
    if (!tooltip) {
        engine::Debug::LogWarning("CursorTooltip.Hide: no tooltip in this scene");
        return;
    }
    if (engine::GameObject* b = tooltip->box.get()) b->SetActive(false);
}

void CursorTooltip::Start() {
    // The last tooltip to start takes over from an earlier one.
    instance = this;
    if (engine::Transform* b = transform().Find(kBoxPath)) box = &b->gameObject();
    if (engine::Transform* l = transform().Find(kLabelPath)) label = l->gameObject().GetComponent<engine::ui::Text>();
    // Only the box is switched off, not this object, so Update goes on following the pointer while
    // the tooltip is hidden.
    if (engine::GameObject* b = box.get()) b->SetActive(false);
}

void CursorTooltip::Update() {
    const engine::Vector2 p = engine::Input::mousePosition();
    // Pointer coordinates are used as the position without conversion, which relies on a canvas
    // where the two match.
    transform().SetPosition({p.x, p.y, 0.0f});
}

}  // namespace game
