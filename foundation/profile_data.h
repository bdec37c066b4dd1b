// ProfileData: one player profile as its file holds it -- the name (also the file's base name),
// the version text of the build that made it, the saved settings and the progress list with one
// record per mission that has a result or a saved game. The game flow keeps the current profile;
// the save files read and write it.
#pragma once

#include <string>
#include <vector>

#include "foundation/config_manager.h"
#include "foundation/mission_save_record.h"

namespace game {

struct ProfileData {
    std::string name;
    std::string versionText;
    std::vector<SavedConfigValue> savedConfigValues;
    std::vector<MissionSaveRecord> progress;
};

}  // namespace game
