// Fills the comms entries of the mission services (mission/mission_services.h); called by
// RegisterCommsTypes() once per engine.
#pragma once

namespace game {
void LinkCommsToMission();
}
