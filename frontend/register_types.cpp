#include "frontend/register_types.h"

#include "frontend/dialogue_group.h"
#include "frontend/dialogue_option.h"
#include "frontend/guide_root.h"
#include "frontend/hud/radio_log_line.h"
#include "frontend/hud/recent_lines_window.h"
#include "mission/mission_stats.h"
#include "frontend/loading_tips.h"
#include "frontend/mission_selection_menu.h"
#include "frontend/quick_battle_setup_screen.h"
#include "frontend/map_overlay_panel.h"
#include "frontend/map_point_marker.h"
#include "frontend/random_spawn_points.h"
#include "frontend/sliding_panel.h"
#include "frontend/sliding_panel_animator.h"
#include "frontend/typed_message.h"
#include "frontend/unit_label.h"
#include "frontend/ui_drag.h"
#include "platform/core/type_registry.h"
#include "units/unit_controller.h"

namespace game {

void RegisterFrontendTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<GuideRoot>("GuideRoot");
    r.RegisterComponent<DialogueGroup>("DialogueGroup");
    r.RegisterComponent<DialogueOption>("DialogueOption");
    r.RegisterComponent<RecentLinesWindow>("RecentLinesWindow");
    r.RegisterComponent<RadioLogLine>("RadioLogLine").Hook("PingCoordinates", &RadioLogLine::PingCoordinates);
    r.RegisterComponent<LoadingTips>("LoadingTips");
    r.RegisterAsset<MissionCatalog>("MissionCatalog");
    r.RegisterComponent<MissionSelectionMenu>("MissionSelectionMenu");
    r.RegisterComponent<QuickBattleSetupScreen>("QuickBattleSetupScreen");
    r.RegisterComponent<MapPointMarker>("MapPointMarker");
    r.RegisterComponent<MapOverlayPanel>("MapOverlayPanel")
        .Hook("SetOpen", &MapOverlayPanel::SetOpen)
        .Hook("SetBlocking", &MapOverlayPanel::SetBlocking);
    r.RegisterComponent<UiDrag>("UiDrag").Hook("BeginDrag", &UiDrag::BeginDrag);
    r.RegisterComponent<SpawnPoint>("SpawnPoint");
    r.RegisterComponent<RandomSpawnPoints>("RandomSpawnPoints");
    r.RegisterComponent<SlidingPanel>("SlidingPanel")
        .Hook("Raise", &SlidingPanel::Raise)
        .Hook("Lower", &SlidingPanel::Lower);
    r.RegisterComponent<SlidingPanelAnimator>("SlidingPanelAnimator");
    r.RegisterComponent<TypedMessage>("TypedMessage")
        .Hook("Play", &TypedMessage::Play)
        .Hook("PlaySecond", &TypedMessage::PlaySecond)
        .Hook("ShowText", &TypedMessage::ShowText);
    r.RegisterComponent<UnitLabel>("UnitLabel");
}

}  // namespace game
