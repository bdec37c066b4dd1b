// MissionSaveHooks: what the game flow and the save files ask of the running mission -- its save
// record, the restore of a saved game, the save slot file (the replay frames with the record),
// the replay start, and the map picture kept with a slot. The mission folder fills the hooks when
// its types are registered (RegisterMissionTypes); before that each hook does what the mission's
// own call does without its manager in the scene (see Unfilled), so a foundation on its own runs.
//
//     const MissionSaveRecord record = missionSaveHooks->captureSaveRecord(true);
//     missionSaveHooks->restoreSavedGame = [](const MissionSaveRecord& r) { ... };  // mission
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/mission_save_record.h"
#include "platform/core/engine_static.h"
#include "platform/io/result.h"

namespace engine {
class Sprite;
}

namespace game {

struct MissionSaveHooks {
    // A mission manager is in the scene.
    std::function<bool()> hasMission;
    // The running mission is won.
    std::function<bool()> isMissionWon;
    // The running mission's save record, with the world state when withWorld.
    std::function<MissionSaveRecord(bool withWorld)> captureSaveRecord;
    // A saved game continued: the record applied in full to the running mission and the
    // mission's loaded event raised.
    std::function<void(const MissionSaveRecord& record)> restoreSavedGame;
    // Writes the save slot file at path: the slot's number, the replay frames and a save record
    // with the world state. Failures are returned.
    std::function<engine::Status(const std::string& path, int slot)> writeSlotFile;
    // Reads the save slot file at path; when it holds that slot, the frames go to the replay and,
    // with applyRecord, its record is applied for the scene layout only. An unreadable or
    // mismatched file is an error and nothing is applied.
    std::function<engine::Status(const std::string& path, int slot, bool applyRecord)> loadSlotFile;
    // Plays the loaded replay frames.
    std::function<void()> startReplay;
    // The map's picture (none without a map), and a new one.
    std::function<std::shared_ptr<engine::Sprite>()> mapPicture;
    std::function<void(std::shared_ptr<engine::Sprite> picture)> setMapPicture;

    // The hooks before the mission fills them: no mission and none won; the record empty and
    // restoring nothing, each with the mission manager's missing-instance error; the slot file
    // neither written nor read (an error); no replay; no map picture.
    static MissionSaveHooks Unfilled();
};

// The running engine's hooks.
inline engine::EngineStatic<MissionSaveHooks> missionSaveHooks{MissionSaveHooks::Unfilled()};

}  // namespace game
