#include "frontend/mission_selection_menu.h"

#include <fmt/format.h>

#include "foundation/missing_instance.h"
#include "mission/mission_stats.h"
#include "platform/core/debug.h"

namespace game {

void MissionSelectionMenu::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

std::shared_ptr<MissionStats> MissionSelectionMenu::FindMissionById(int id) {
    const MissionSelectionMenu* menu = instance.get();
    if (!menu) {
        LogMissingInstance("MissionSelectionMenu", "FindMissionById");
        return nullptr;
    }
    if (!menu->catalogue) {
        engine::Debug::LogError("MissionSelectionMenu.FindMissionById: the menu has no mission catalogue");
        return nullptr;
    }
    for (const auto& m : menu->catalogue->missions) {
        if (m && m->missionId == id) {
            engine::Debug::Log(fmt::format("MissionSelectionMenu: mission {} found", id));
            return m;
        }
    }
    return nullptr;
}

}  // namespace game
