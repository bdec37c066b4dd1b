// PointerEventRelay: forwards a click on its UI element as the event `clicked`, with the
// pointer's event data; the rows of the editor's object lists listen to it on their label and
// their expand arrow. Listeners may come and go at any time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/event_system.h"

namespace game {

class PointerEventRelay : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    engine::Event<engine::ui::PointerEventData> clicked;

    template <class V>
    void Fields(V&) {}

    // Raises clicked when it has listeners.
    void OnPointerClick(const engine::ui::PointerEventData& data) override {
        if (clicked.listenerCount() > 0 || clicked.GetPersistentEventCount() > 0) clicked.Invoke(data);
    }
};

}  // namespace game
