/*
 * Builds a hook set in which each function is callable before the campaign fills it, so callers
 * need no test for an empty std::function, which would throw when called.
 */
#include "foundation/campaign_hooks.h"

#include "foundation/missing_instance.h"

namespace game {
namespace {

constexpr const char* kManager = "CampaignManager";

}  // namespace

CampaignHooks CampaignHooks::Unfilled() {
    CampaignHooks h;
    h.startMission = [](int) { LogMissingInstance(kManager, "StartMission"); };
    h.restartMission = [] { LogMissingInstance(kManager, "StartMission"); };
    h.loadMissionSlot = [](int) { LogMissingInstance(kManager, "LoadMissionSlot"); };
    h.clearState = [] { LogMissingInstance(kManager, "ClearState"); };
    h.setActive = [](bool) { LogMissingInstance(kManager, "SetActive"); };
    // The two queries answer quietly, without the error the actions above log.
    h.hasContinuableSave = [] { return false; };
    h.modeSetting = [] { return std::shared_ptr<ConfigEntity>(); };
    return h;
}

}  // namespace game
