#include "campaign/campaign_menu_toggle.h"

#include "campaign/campaign_manager.h"

namespace game {

bool CampaignMenuToggle::HasContinuableSave() { return CampaignManager::HasCampaignFile(); }

}  // namespace game
