// The campaign's side of the services the foundation declares: the campaign calls of the game
// flow and the save files (CampaignHooks) and the campaign's mission list, the first in which the
// game flow finds a mission (MissionLists). Called by RegisterCampaignTypes.
#pragma once

namespace game {
void FillFoundationServicesOfCampaign();
}
