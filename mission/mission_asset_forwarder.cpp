/*
 * Copies the campaign object once; without one the display's field becomes empty and its object
 * keeps its active state.
 */
#include "mission/mission_asset_forwarder.h"

#include "mission/mission_manager.h"
#include "platform/core/game_object.h"

namespace game {

void MissionAssetForwarder::Start() {
    CampaignObjectDisplay* target = display.get();
    if (!target) return;
    target->campaignObject = MissionManager::GetCampaignObject();
    if (target->campaignObject) target->gameObject().SetActive(true);
}

}  // namespace game
