// RadioPanelKeys: the keyboard of the radio panel in the window. The number keys 1 to 9 select
// by number (RadioPanel::SelectByNumber), Return sends (FinishComposer) and Backspace steps
// back -- except while an input field has the focus, which takes the typing itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class RadioPanel;

class RadioPanelKeys : public engine::Behaviour {
public:
    engine::Ref<RadioPanel> panel;

    template <class V>
    void Fields(V& v) {
        v("panel", panel);
    }

protected:
    void Update() override;
};

}  // namespace game
