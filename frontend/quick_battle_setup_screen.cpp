#include "frontend/quick_battle_setup_screen.h"

#include "foundation/missing_instance.h"
#include "mission/mission_stats.h"

namespace game {

void QuickBattleSetupScreen::OnDestroy() {
    if (screen.get() == this) screen = nullptr;
}

std::shared_ptr<MissionStats> QuickBattleSetupScreen::FindMission(int id) {
    if (!screen) {
        LogMissingInstance("QuickBattleSetupScreen", "FindMission");
        return nullptr;
    }
    for (const auto& m : screen->missions) {
        if (m && m->missionId == id) return m;
    }
    return nullptr;
}

}  // namespace game
