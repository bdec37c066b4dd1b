// Fills the campaign entries of the mission services (mission/mission_services.h); called by
// RegisterCampaignTypes() once per engine.
#pragma once

namespace game {
void LinkCampaignToMission();
}
