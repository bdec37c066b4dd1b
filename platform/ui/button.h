// Button: a UI control that raises onClick when the player clicks it (pointer down and up over
// it) while it is interactable. Its graphic (an Image on the same object or a child) is what the
// pointer's raycast hits.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable, public PointerHandler {
public:
    Event<> onClick;

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable);
        v("onClick", onClick);
        v("navigation", navigation);
    }

    // What a click does: onClick when interactable.
    void Press();
    void OnPointerClick(const PointerEventData&) override { Press(); }
    void OnSubmit() override { Press(); }
};

}  // namespace engine::ui
