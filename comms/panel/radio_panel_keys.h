// RadioPanelKeys: the keyboard of the radio panel in the window. C opens the composer (as its
// Compose button does), the number keys 1 to 9 select by number (RadioPanel::SelectByNumber),
// Return sends (FinishComposer), Backspace steps back and V, the record key, raises
// recordPressed (the scene hands it to the voice recording's toggle) -- except while an input
// field has the focus, which takes the typing itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class RadioPanel;

class RadioPanelKeys : public engine::Behaviour {
public:
    engine::Ref<RadioPanel> panel;
    engine::Event<> recordPressed;

    template <class V>
    void Fields(V& v) {
        v("panel", panel);
        v("recordPressed", recordPressed);
    }

protected:
    void Update() override;
};

}  // namespace game
