#include "campaign/register_types.h"

#include "campaign/campaign_manager.h"
#include "campaign/campaign_unit_link.h"
#include "campaign/foundation_services.h"
#include "campaign/mission_links.h"
#include "campaign/register_types_groups.h"
#include "campaign/soldier_detail_panel.h"
#include "campaign/soldier_row_hook.h"
#include "frontend/menus/menu_services.h"
#include "comms/radio_journal.h"
#include "frontend/campaign_progress.h"
#include "platform/core/debug.h"

namespace game {

void RegisterCampaignTypes() {
    FillFoundationServicesOfCampaign();
    LinkCampaignToMission();
    RegisterCampaignTypes1();
    RegisterCampaignTypes2();
    RegisterCampaignTypes3();
    RegisterCampaignTypes4();
    RegisterCampaignTypes5();
    RegisterCampaignTypes6();
    // The menus switch the campaign off before a mission or a quick battle starts.
    MenuServices::hooks->setCampaignActive = [](bool on) { CampaignManager::SetActive(on); };
    InstallCampaignUnitLink();
    // Each roster row is a soldier detail panel drawn in the row's shape.
    *SoldierRowHook::setSoldier = [](engine::GameObject& row, const std::shared_ptr<QX_SoldierSO>& soldier, int number) {
        if (auto* panel = row.GetComponent<SoldierDetailPanel>()) panel->SetSoldier(soldier, number);
        else engine::Debug::LogWarning("SoldierRosterPanel: the soldier row '" + row.name() + "' has no SoldierDetailPanel");
    };
    // The radio's journal and the front end's questions about the campaign come here.
    RadioJournal::record = &CampaignManager::OnRadioMessage;
    CampaignProgress::hooks = CampaignProgress{.isBeforeLastMission = &CampaignManager::IsBeforeLastMission,
                                               .isWithinCampaign = &CampaignManager::IsWithinCampaign,
                                               .finishMission = &CampaignManager::FinishMission,
                                               .save = &CampaignManager::Save,
                                               .addMessageRecord = &CampaignManager::AddMessageRecord};
}

}  // namespace game
