/*
 * Gives every hook a callable default, since invoking an empty std::function would throw. The two
 * record hooks log the missing manager, the slot file hooks return an error to their caller, and
 * the rest answer quietly with false, null or nothing.
 */
#include "foundation/mission_save_hooks.h"

#include "foundation/missing_instance.h"

namespace game {
namespace {

constexpr const char* kManager = "MissionManager";

}  // namespace

MissionSaveHooks MissionSaveHooks::Unfilled() {
    MissionSaveHooks h;
    h.hasMission = [] { return false; };
    h.isMissionWon = [] { return false; };
    h.captureSaveRecord = [](bool) {
        LogMissingInstance(kManager, "CaptureSaveRecord");
        // A default record: missionId 0, no progress, neither in progress nor won.
        return MissionSaveRecord{};
    };
    h.restoreSavedGame = [](const MissionSaveRecord&) { LogMissingInstance(kManager, "ApplySaveRecord"); };
    h.writeSlotFile = [](const std::string&, int) -> engine::Status {
        return engine::Error{"no mission is registered to fill the save slot"};
    };
    h.loadSlotFile = [](const std::string&, int, bool) -> engine::Status {
        return engine::Error{"no mission is registered to read the save slot"};
    };
    h.startReplay = [] {};
    h.mapPicture = [] { return std::shared_ptr<engine::Sprite>(); };
    h.setMapPicture = [](std::shared_ptr<engine::Sprite>) {};
    return h;
}

}  // namespace game
