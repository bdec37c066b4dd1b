// RecentLinesWindow: shows only the newest lines of a growing list (the HUD's radio log): every
// frame the last `visibleLines` children of its object are active and the older ones inactive,
// so the list's layout always ends with the newest line inside the panel. The lines themselves
// stay, with their state, for the saved game.
#pragma once

#include "platform/core/component.h"

namespace game {

class RecentLinesWindow : public engine::Behaviour {
public:
    int visibleLines = 8;

    template <class V>
    void Fields(V& v) {
        v("visibleLines", visibleLines);
    }

protected:
    void LateUpdate() override;
};

}  // namespace game
