#include "campaign/register_types.h"

#include "campaign/campaign_manager.h"
#include "campaign/campaign_menu_toggle.h"
#include "campaign/mission_links.h"
#include "campaign/campaign_mission_list.h"
#include "campaign/foundation_services.h"
#include "campaign/campaign_unit_link.h"
#include "mission/mission_stats.h"
#include "campaign/qx_glosary_so.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_unit_so.h"
#include "frontend/menus/menu_services.h"
#include "comms/radio_journal.h"
#include "frontend/campaign_progress.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterCampaignTypes() {
    auto& r = engine::TypeRegistry::Get();
    FillFoundationServicesOfCampaign();
    LinkCampaignToMission();
    r.RegisterComponent<CampaignManager>("CampaignManager");
    r.RegisterComponent<CampaignMenuToggle>("CampaignMenuToggle");
    r.RegisterComponent<CampaignMissionList>("CampaignMissionList");
    r.RegisterAsset<QX_PerkSO>("QX_PerkSO");
    r.RegisterAsset<QX_SoldierSO>("QX_SoldierSO");
    r.RegisterAsset<QX_UnitSO>("QX_UnitSO");
    r.RegisterAsset<QX_GlosarySO>("QX_GlosarySO");
    // The menus switch the campaign off before a mission or a quick battle starts.
    MenuServices::hooks->setCampaignActive = [](bool on) { CampaignManager::SetActive(on); };
    InstallCampaignUnitLink();
    // The radio's journal and the front end's questions about the campaign come here.
    RadioJournal::record = &CampaignManager::OnRadioMessage;
    CampaignProgress::hooks = CampaignProgress{.isBeforeLastMission = &CampaignManager::IsBeforeLastMission,
                                               .isWithinCampaign = &CampaignManager::IsWithinCampaign,
                                               .finishMission = &CampaignManager::FinishMission,
                                               .save = &CampaignManager::Save,
                                               .addMessageRecord = &CampaignManager::AddMessageRecord};
}

}  // namespace game
