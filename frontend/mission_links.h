// Fills the frontend entries of the mission services (mission/mission_services.h); called by
// RegisterFrontendTypes() once per engine.
#pragma once

namespace game {
void LinkFrontendToMission();
}
