// CampaignHooks: what the game flow and the save files tell and ask the soldier campaign -- a
// mission started afresh, restarted or continued from a saved game, the campaign's state
// forgotten when a mission is left, the campaign switched on or off, whether a campaign save can
// be continued, and the campaign's mode setting, which a profile save with notification switches
// off. The campaign folder fills the hooks when its types are registered
// (RegisterCampaignTypes); before that each does what the campaign manager's call does without
// its instance in the scene (see Unfilled).
//
//     campaignHooks->startMission(mission->MissionId());
//     if (const auto mode = campaignHooks->modeSetting()) mode->SetBool(false);
#pragma once

#include <functional>
#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/engine_static.h"

namespace game {

struct CampaignHooks {
    // A mission of that id starts without a saved game.
    std::function<void(int missionId)> startMission;
    // The mission started last starts again.
    std::function<void()> restartMission;
    // A saved game of the mission of that id is continued.
    std::function<void(int missionId)> loadMissionSlot;
    // The campaign's state of the mission is forgotten.
    std::function<void()> clearState;
    // The campaign is switched on or off.
    std::function<void(bool on)> setActive;
    // A campaign save exists that can be continued.
    std::function<bool()> hasContinuableSave;
    // The campaign's mode setting; none without one.
    std::function<std::shared_ptr<ConfigEntity>()> modeSetting;

    // The hooks before the campaign fills them: each call logs the campaign manager's
    // missing-instance error and does nothing; no continuable save; no mode setting.
    static CampaignHooks Unfilled();
};

// The running engine's hooks.
inline engine::EngineStatic<CampaignHooks> campaignHooks{CampaignHooks::Unfilled()};

}  // namespace game
