// MissionChooser: what a MissionButton reports a click to. The mission selection menu and the
// campaign's mission list implement it; a button knows only its chooser, not its screen.
#pragma once

#include <memory>
#include <optional>

#include "foundation/mission_save_record.h"

namespace game {

class MissionStats;

class MissionChooser {
public:
    virtual ~MissionChooser() = default;
    // A button was clicked: its mission (null for a button bound to none), the current
    // profile's progress entry for it, and whether the profile holds the mission's save slot.
    virtual void OnMissionChosen(const std::shared_ptr<MissionStats>& mission,
                                 const std::optional<MissionSaveRecord>& result, bool hasSaveSlot) = 0;
};

}  // namespace game
