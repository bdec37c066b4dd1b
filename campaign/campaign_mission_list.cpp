#include "campaign/campaign_mission_list.h"

#include "foundation/missing_instance.h"
#include "mission/mission_stats.h"

namespace game {

std::shared_ptr<MissionStats> CampaignMissionList::FindMissionById(int id) {
    if (!instance) {
        LogMissingInstance("CampaignMissionList", "FindMissionById");
        return nullptr;
    }
    for (const auto& m : instance->missions) {
        if (m && m->missionId == id) return m;
    }
    return nullptr;
}

}  // namespace game
