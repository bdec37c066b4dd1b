// ComponentForwarder: hands pointer events on to the button on its own object, for scene parts
// that receive the pointer somewhere else (a label drawn over the button, a map marker standing
// for it) and should work the button as if the pointer were on it. It takes the button when it
// starts; without one each call does nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace game {

class ComponentForwarder : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> target;

    template <class V>
    void Fields(V&) {}

    // Each calls the target's handler of the same name with the event.
    void ForwardPointerEnter(const engine::ui::PointerEventData& event);
    void ForwardPointerExit(const engine::ui::PointerEventData& event);
    void ForwardPointerDown(const engine::ui::PointerEventData& event);
    void ForwardPointerClick(const engine::ui::PointerEventData& event);

protected:
    void Start() override;
};

}  // namespace game
