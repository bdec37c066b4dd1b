/*
 * Builds lookups that ignore the id, log the list's owner and return null.
 */
#include "foundation/mission_lists.h"

#include "foundation/missing_instance.h"

namespace game {
namespace {

MissionLists::Find Missing(const char* owner, const char* operation) {
    // The lambda keeps only the two pointers, so the text must outlive it, as string literals do.
    return [owner, operation](int) {
        LogMissingInstance(owner, operation);
        return std::shared_ptr<MissionDescriptor>();
    };
}

}  // namespace

MissionLists MissionLists::Unfilled() {
    return {Missing("CampaignMissionList", "FindMissionById"), Missing("MissionSelectionMenu", "FindMissionById"),
            Missing("QuickBattleSetupScreen", "FindMission")};
}

}  // namespace game
