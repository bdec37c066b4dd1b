#include "campaign/campaign_menu_toggle.h"

#include "campaign/campaign_manager.h"
#include "campaign/campaign_mission_list.h"

namespace game {

void CampaignMenuToggle::Refresh() {
    engine::ui::Toggle* t = toggle.get();
    const bool free = CampaignMissionList::IsNothingPlayed();
    const bool on = free || CampaignManager::HasCampaignFile();
    if (t) {
        t->interactable = free;
        // Set without the change event, then passed on once: a switch that already shows the
        // value would raise no event and leave the manager's flag behind.
        t->SetIsOnWithoutNotify(on);
    }
    OnValueChanged(on);
}

void CampaignMenuToggle::OnValueChanged(bool isOn) { CampaignManager::SetActive(isOn); }

bool CampaignMenuToggle::HasContinuableSave() { return CampaignManager::HasCampaignFile(); }

}  // namespace game
