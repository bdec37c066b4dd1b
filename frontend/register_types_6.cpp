// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "frontend/menus/control_view.h"
#include "frontend/menus/localised_label.h"
#include "frontend/menus/mission_button.h"
#include "frontend/quick_battle_reserve.h"
#include "frontend/quick_battle_scene_setup.h"
#include "frontend/quick_battle_setup_screen.h"
#include "mission/mission_stats.h"
#include "platform/core/type_registry.h"

namespace game {

// Here every hook string equals the name of its method. A method renamed in its header has to be
// renamed in the pointer too, while the string can stay.
void RegisterFrontendTypes6() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<MissionButton>("MissionButton").Hook("OnClick", &MissionButton::OnClick);
    // Filling the mode list and starting the battle are bound as separate hooks, so either can be
    // called by name without the other.
    r.RegisterComponent<QuickBattleSetupScreen>("QuickBattleSetupScreen")
        .Hook("StartBattle", &QuickBattleSetupScreen::StartBattle)
        .Hook("FillModeList", &QuickBattleSetupScreen::FillModeList);
    r.RegisterComponent<QuickBattleSceneSetup>("QuickBattleSceneSetup");
    // Keep and RemoveUnkept are separate hooks too; registering them sets no order between them.
    r.RegisterComponent<QuickBattleReserve>("QuickBattleReserve")
        .Hook("Keep", &QuickBattleReserve::Keep)
        .Hook("RemoveUnkept", &QuickBattleReserve::RemoveUnkept);
    r.RegisterComponent<ControlView>("ControlView");
    r.RegisterComponent<LocalisedLabel>("LocalisedLabel");
}

}  // namespace game
