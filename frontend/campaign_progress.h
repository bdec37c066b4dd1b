// CampaignProgress: what the front end asks of the campaign a mission may belong to -- whether a
// campaign goes on after this mission, finishing the mission within it, saving it, and the
// journal record of a line. The campaign is written above the front end and fills these hooks at
// its registration; an empty hook answers false or does nothing, as outside any campaign.
#pragma once

#include <functional>
#include <string>

#include "platform/core/engine_static.h"

namespace game {

struct CampaignProgress {
    // A campaign runs and this is not its last mission.
    std::function<bool()> isBeforeLastMission;
    // The mission is played within a campaign.
    std::function<bool()> isWithinCampaign;
    // The campaign goes on to its next mission.
    std::function<void()> finishMission;
    // Saves the campaign (resumeSlot: into the resume slot).
    std::function<void(bool resumeSlot)> save;
    // A record of the campaign's journal: its kind, text and second text.
    std::function<void(int kind, const std::string& text, const std::string& secondText)> addMessageRecord;

    static engine::EngineStatic<CampaignProgress> hooks;

    // The hooks, each doing nothing (or answering false) when empty.
    static bool IsBeforeLastMission() { return hooks->isBeforeLastMission && hooks->isBeforeLastMission(); }
    static bool IsWithinCampaign() { return hooks->isWithinCampaign && hooks->isWithinCampaign(); }
    static void FinishMission() {
        if (hooks->finishMission) hooks->finishMission();
    }
    static void Save(bool resumeSlot) {
        if (hooks->save) hooks->save(resumeSlot);
    }
    static void AddMessageRecord(int kind, const std::string& text, const std::string& secondText) {
        if (hooks->addMessageRecord) hooks->addMessageRecord(kind, text, secondText);
    }
};

inline engine::EngineStatic<CampaignProgress> CampaignProgress::hooks;

}  // namespace game
