// WordSlotRow: one word-slot row of the radio panel's slot column, where the player fills a word
// of the order being composed. So far only what the panel calls when the radio is switched on;
// the row itself comes with the panel's columns.
#pragma once

#include "platform/core/component.h"

namespace game {

class WordSlotRow : public engine::Behaviour {
public:
    // Forgets the grid cell the rows remember from an earlier composition. Nothing until the
    // slot rows are built.
    static void ForgetGridCell() {}
};

}  // namespace game
