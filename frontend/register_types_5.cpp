// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "frontend/dialogue_group.h"
#include "frontend/dialogue_option.h"
#include "frontend/hud/radio_log_line.h"
#include "frontend/hud/recent_lines_window.h"
#include "frontend/loading_tips.h"
#include "frontend/mission_selection_menu.h"
#include "frontend/radio_dialogue.h"
#include "mission/mission_stats.h"
#include "platform/core/type_registry.h"

namespace game {

// This group mixes the two kinds of registration: components, and one asset type.
void RegisterFrontendTypes5() {
    auto& r = engine::TypeRegistry::Get();
    // The hook takes the address of a member function, so Choose has to remain a member of
    // DialogueOption for this to compile.
    r.RegisterComponent<DialogueOption>("DialogueOption").Hook("Choose", &DialogueOption::Choose);
    r.RegisterComponent<RecentLinesWindow>("RecentLinesWindow");
    r.RegisterComponent<RadioLogLine>("RadioLogLine").Hook("PingCoordinates", &RadioLogLine::PingCoordinates);
    r.RegisterComponent<LoadingTips>("LoadingTips");
    // The catalog goes through RegisterAsset instead of RegisterComponent, and no hook is bound to
    // it.
    r.RegisterAsset<MissionCatalog>("MissionCatalog");
    // The five hooks are bound on one chain; the statement ends only at the last one, so a new
    // hook goes before that semicolon.
    r.RegisterComponent<MissionSelectionMenu>("MissionSelectionMenu")
        .Hook("BuildList", &MissionSelectionMenu::BuildList)
        .Hook("StartSelected", &MissionSelectionMenu::StartSelected)
        .Hook("ReplaySelected", &MissionSelectionMenu::ReplaySelected)
        .Hook("DeleteSavedGame", &MissionSelectionMenu::DeleteSavedGame)
        .Hook("LeaveToScene", &MissionSelectionMenu::LeaveToScene);
}

}  // namespace game
