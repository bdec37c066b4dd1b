// MissionDescriptor: a mission's settings asset as the game flow sees it -- the mission's id
// (also the number of its save slot), the scenes it loads in order, and the mission that follows
// it. The mission settings asset (MissionStats) is one; the game flow keeps the current mission
// as a descriptor, and the code that reads more of the settings casts it to its own type.
//
//     GameFlow::StartMission(missionStats, std::nullopt);   // a settings asset is a descriptor
//     auto stats = std::dynamic_pointer_cast<MissionStats>(GameFlow::GetMissionStats());
#pragma once

#include <memory>
#include <vector>

#include "foundation/scene_load_entry.h"
#include "platform/core/asset.h"

namespace game {

class MissionDescriptor : public engine::Asset {
public:
    virtual int MissionId() const = 0;
    virtual const std::vector<SceneLoadEntry>& SceneEntries() const = 0;
    // The mission after this one; none for the last.
    virtual std::shared_ptr<MissionDescriptor> NextMission() const = 0;
};

}  // namespace game
