// ProfileData: one player profile as its file holds it -- the name (also the file's base name),
// the version text of the build that made it, the saved settings and key bindings, and the
// progress list with one record per mission that has a result or a saved game. The game flow
// keeps the current profile; the save files read and write it (SaveFiles::NewProfile makes one,
// with the build's version text).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/config_manager.h"
#include "foundation/mission_save_record.h"
#include "foundation/saved_key_bindings.h"
#include "platform/io/record.h"

namespace game {

struct ProfileData {
    static constexpr std::string_view kRecordType = "ProfileData";
    static constexpr int kRecordVersion = 1;

    std::string name;
    std::string versionText;
    // Refreshed from the configuration manager and the key bindings at every write.
    std::vector<SavedConfigValue> savedConfigValues;
    SavedKeyBindings savedKeyBindings;
    std::vector<MissionSaveRecord> progress;

    ENGINE_RECORD(ProfileData, name, versionText, savedConfigValues, savedKeyBindings, progress)
};

}  // namespace game
