#include "comms/radio_panel.h"

namespace game {

bool RadioPanel::IsRadioOpen() { return instance ? instance->radioOpen : false; }

void RadioPanel::SetGridSquare(const GridSquare& square) {
    if (instance) instance->WriteGridSquare(square);
}

void RadioPanel::WriteGridSquare(const GridSquare&) {}

}  // namespace game
