// MissionStarter: a mission script that presets the grid square of the player's first order. At
// start it hands the square (column, row) to the radio panel, which writes it into the first
// grid-square word slot of the order being composed.
#pragma once

#include "platform/core/component.h"

namespace game {

class MissionStarter : public engine::Behaviour {
public:
    int column = 0;
    int row = 0;
    bool applyOnStart = true;

    template <class V>
    void Fields(V& v) {
        v("column", column);
        v("row", row);
        v("applyOnStart", applyOnStart);
    }

protected:
    // applyOnStart: RadioPanel::SetGridSquare with the square at column and row.
    void Start() override;
};

}  // namespace game
