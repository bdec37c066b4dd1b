/*
 * Forwards screen events to CampaignManager's static calls and keeps no campaign state here, so
 * Refresh asks the manager anew each time it runs.
 */
#include "campaign/campaign_screen_parts.h"

#include "campaign/campaign_manager.h"

namespace game {

void NextDayButton::Refresh() {
    if (CampaignManager::IsAwaitingNextDay()) {
        if (engine::GameObject* o = nextDayObject.get()) o->SetActive(true);
    } else {
        onNoNextDay.Invoke();
    }
}

void NextDayButton::OnClick() { CampaignManager::NextDay(); }

void CampaignSaveRelay::SaveResumeSlot() { CampaignManager::SaveResumeSlot(); }

}  // namespace game
