/*
 * Turns the campaign manager's state into scene events and holds no campaign state of its own.
 * Each instance method checks the manager and raises that router's own events, while the static
 * Open works through the instance that Awake registers, so Open needs a registered router to have
 * woken first.
 */
#include "campaign/campaign_state_router.h"

#include "campaign/campaign_manager.h"
#include "foundation/game_state_flags.h"
#include "platform/core/debug.h"

namespace game {

void CampaignStateRouter::Awake() {
    if (registerAsInstance) instance = this;
}

void CampaignStateRouter::OnEnable() {
    if (checkOnEnable) ShowByActiveState();
}

void CampaignStateRouter::ShowHomeIfIdle() {
    // Both halves must hold to stop here: with flag 5 set but the campaign screen open, the later
    // checks still decide.
    if (!CampaignManager::IsCampaignScreenOpen() && GameStateFlags::GetFlag5()) return;
    if (!CampaignManager::IsActive()) return;
    if (CampaignManager::IsAwaitingNextDay()) return;
    if (CampaignManager::GetHoldAfterMission()) return;
    onHomeScreen.Invoke();
}

void CampaignStateRouter::Open() {
    if (!instance) {
        engine::Debug::LogError("CampaignStateRouter.Open: no campaign screen router");
        return;
    }
    instance->onAfterMission.Invoke();
}

void CampaignStateRouter::ShowAfterMissionIfPending() {
    if (!CampaignManager::IsScreenOpened() && CampaignManager::IsActive()) onAfterMission.Invoke();
}

void CampaignStateRouter::ShowByActiveState() {
    if (CampaignManager::IsActive())
        onCampaignActive.Invoke();
    else
        onCampaignInactive.Invoke();
}

}  // namespace game
