/*
 * Relays four kinds of pointer event, unchanged, to the button that Start finds on the same
 * object; a button added after that is not picked up.
 */
#include "frontend/component_forwarder.h"

#include "platform/core/game_object.h"

namespace game {

void ComponentForwarder::Start() { target = gameObject().GetComponent<engine::ui::Button>(); }

void ComponentForwarder::ForwardPointerEnter(const engine::ui::PointerEventData& event) {
    if (target) target->OnPointerEnter(event);
}

// Nothing here pairs enter with exit: a caller that forwards one must forward the other too, or
// the button is not told that the pointer left.
void ComponentForwarder::ForwardPointerExit(const engine::ui::PointerEventData& event) {
    if (target) target->OnPointerExit(event);
}

void ComponentForwarder::ForwardPointerDown(const engine::ui::PointerEventData& event) {
    if (target) target->OnPointerDown(event);
}

void ComponentForwarder::ForwardPointerClick(const engine::ui::PointerEventData& event) {
    if (target) target->OnPointerClick(event);
}

}  // namespace game
