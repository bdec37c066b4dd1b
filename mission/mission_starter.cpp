#include "mission/mission_starter.h"

#include "comms/radio_panel.h"
#include "mission/grid_square.h"

namespace game {

void MissionStarter::Start() {
    // The square's constructor takes the row first.
    if (applyOnStart) RadioPanel::SetGridSquare(GridSquare(row, column));
}

}  // namespace game
