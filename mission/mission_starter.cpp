#include "mission/mission_starter.h"

#include "mission/grid_square.h"
#include "mission/mission_services.h"

namespace game {

void MissionStarter::Start() {
    // The square's constructor takes the row first.
    if (const auto& set = MissionServices::Get().setGridSquare; applyOnStart && set) set(GridSquare(row, column));
}

}  // namespace game
