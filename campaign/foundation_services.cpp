/*
 * Fills the foundation's shared campaignHooks and missionLists with functions of the campaign, so
 * game flow code can reach them without including campaign headers. It must run before those
 * entries are used, and missionLists must already exist.
 */
#include "campaign/foundation_services.h"

#include "campaign/campaign_manager.h"
#include "campaign/campaign_menu_toggle.h"
#include "campaign/campaign_mission_list.h"
#include "foundation/campaign_hooks.h"
#include "foundation/mission_lists.h"
#include "mission/mission_stats.h"

namespace game {

void FillFoundationServicesOfCampaign() {
    CampaignHooks& campaign = campaignHooks;
    campaign.startMission = &CampaignManager::StartMission;
    // The hook takes no argument, so the lambda supplies the id constant that StartMission
    // expects.
    campaign.restartMission = [] { CampaignManager::StartMission(CampaignManager::kStoredMissionId); };
    campaign.loadMissionSlot = &CampaignManager::LoadMissionSlot;
    campaign.clearState = &CampaignManager::ClearState;
    campaign.setActive = &CampaignManager::SetActive;
    campaign.hasContinuableSave = &CampaignMenuToggle::HasContinuableSave;
    campaign.modeSetting = &CampaignManager::GetModeSetting;
    missionLists->campaignList = [](int id) -> std::shared_ptr<MissionDescriptor> {
        return CampaignMissionList::FindMissionById(id);
    };
}

}  // namespace game
