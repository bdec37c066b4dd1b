// MissionLists: the lists in which the game flow looks a mission up by its id, in the order it
// asks them -- the campaign's mission list, the mission selection menu's catalogue, and the quick
// battle screen's missions. The campaign folder fills the first and the front end the other two
// when their types are registered; before that each list logs its missing-instance error and
// finds nothing (see Unfilled).
//
//     if (auto m = missionLists->campaignList(id)) return m;
#pragma once

#include <functional>
#include <memory>

#include "foundation/mission_descriptor.h"
#include "platform/core/engine_static.h"

namespace game {

struct MissionLists {
    using Find = std::function<std::shared_ptr<MissionDescriptor>(int missionId)>;

    Find campaignList;
    Find selectionMenu;
    Find quickBattle;

    static MissionLists Unfilled();
};

// The running engine's lists.
inline engine::EngineStatic<MissionLists> missionLists{MissionLists::Unfilled()};

}  // namespace game
