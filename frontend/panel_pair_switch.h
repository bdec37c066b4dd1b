// PanelPairSwitch: two HUD panels that take turns, such as the objectives list and the radio
// panel on one side of the screen: showing one hides the other. Its operations are the hooks of
// the panels' buttons; all but the forced hides do nothing while the game is blocked (paused,
// held by an overlay, no mission running, a replay playing).
#pragma once

#include "foundation/panel_toggle.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class PanelPairSwitch : public engine::Behaviour {
public:
    engine::Ref<PanelToggle> first;
    engine::Ref<PanelToggle> second;
    // A panel that shows by toggling draws the other panel's object above its siblings first.
    bool bringToFront = true;

    template <class V>
    void Fields(V& v) {
        v("first", first);
        v("second", second);
        v("bringToFront", bringToFront);
    }

    // Toggles one panel; when that shows it, the other panel's object becomes the last sibling
    // (with bringToFront) and, when shown, is set hidden.
    void ToggleFirst();
    void ToggleSecond();
    // Shows one panel and hides the other.
    void ShowFirst();
    void ShowSecond();
    void HideFirst();
    void HideSecond();
    // Hides the panel even while the game is blocked.
    void ForceHideFirst();
    void ForceHideSecond();

private:
    static void Toggle(PanelToggle* panel, PanelToggle* other, bool bringToFront);
};

}  // namespace game
