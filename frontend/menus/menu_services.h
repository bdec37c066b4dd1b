// MenuServices: what the menus ask of the folders above the front end -- the soldier campaign and
// the mission editor. Those folders fill the hooks when they register their types; a hook left
// empty answers as if its owner were absent (the campaign is not switched and no campaign screen
// is open, the news are off), and the user missions are read from the default folder below.
//
//     MenuServices::hooks->setCampaignActive = [](bool on) { CampaignManager::SetActive(on); };
//     MenuServices::SetCampaignActive(false);   // what the menus call
#pragma once

#include <functional>
#include <string>

#include "mission/editor_mission_data.h"
#include "platform/core/engine_static.h"
#include "platform/io/result.h"

namespace game {

class MenuServices {
public:
    struct Hooks {
        std::function<void(bool)> setCampaignActive;
        std::function<bool()> isCampaignScreenOpen;
        // The folder whose sub-folders hold one user mission each; empty: DefaultMissionsFolder.
        std::function<std::string()> missionsFolder;
        // The name of the mission's JSON file inside its sub-folder.
        std::string missionFileName = "mission.json";
        // Reads a mission file into its record (the editor's reader); empty: the record layer's
        // strict reading of the file.
        std::function<engine::Result<EditorMissionData>(const std::string& path)> readUserMission;
        // The player switched the news list off (true while the news scene does not exist).
        std::function<bool()> isNewsOptedOut;
    };

    static inline engine::EngineStatic<Hooks> hooks;

    // The folder user missions are read from when the editor gives none: "missions" under the
    // persistent data folder.
    static std::string DefaultMissionsFolder();

    static void SetCampaignActive(bool on);
    static bool IsCampaignScreenOpen();
    static std::string MissionsFolder();
    static bool IsNewsOptedOut();
};

}  // namespace game
