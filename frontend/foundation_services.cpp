/*
 * Points the foundation's hooks at front end functions, so that the loading screen, the map input
 * and the mission search reach the front end through stored callables alone; calling it again only
 * assigns the same targets.
 */
#include "frontend/foundation_services.h"

#include "foundation/loading_screen.h"
#include "foundation/map_input_hooks.h"
#include "foundation/mission_lists.h"
#include "frontend/loading_tips.h"
#include "frontend/mission_selection_menu.h"
#include "frontend/panel_carousel.h"
#include "frontend/quick_battle_setup_screen.h"
#include "mission/mission_stats.h"

namespace game {

void FillFoundationServicesOfFrontend() {
    LoadingScreen::nextTip = &LoadingTips::GetNextTip;
    mapInputHooks->mapViewOpen = &PanelCarousel::IsOpen;
    MissionLists& lists = missionLists;
    lists.selectionMenu = [](int id) -> std::shared_ptr<MissionDescriptor> {
        return MissionSelectionMenu::FindMissionById(id);
    };
    lists.quickBattle = [](int id) -> std::shared_ptr<MissionDescriptor> { return QuickBattleSetupScreen::FindMission(id); };
}

}  // namespace game
