#include "frontend/register_types.h"

#include <string>

#include "frontend/delayed_event.h"
#include "frontend/mission_links.h"
#include "frontend/child_list_container.h"
#include "frontend/cooldown_event.h"
#include "frontend/cursor_tooltip.h"
#include "frontend/deactivate_all.h"
#include "frontend/formatted_list_entry.h"
#include "frontend/foundation_services.h"
#include "frontend/int_step_field.h"
#include "frontend/overlay_reparent.h"
#include "frontend/pointer_step_trigger.h"
#include "frontend/scale_by_factor.h"
#include "frontend/singleton_reference.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "frontend/dialogue_group.h"
#include "frontend/dialogue_option.h"
#include "frontend/radio_dialogue.h"
#include "frontend/guide_root.h"
#include "frontend/hud/clock_speed_panel.h"
#include "frontend/hud/hud_view_switcher.h"
#include "frontend/hud/radio_log_line.h"
#include "frontend/hud/unit_info_panel.h"
#include "frontend/hud/recent_lines_window.h"
#include "mission/mission_stats.h"
#include "frontend/loading_tips.h"
#include "frontend/mission_selection_menu.h"
#include "frontend/quick_battle_setup_screen.h"
#include "frontend/quick_battle_reserve.h"
#include "frontend/quick_battle_scene_setup.h"
#include "frontend/menus/control_view.h"
#include "frontend/menus/localised_label.h"
#include "frontend/menus/mission_button.h"
#include "frontend/menus/name_entry_dialog.h"
#include "frontend/menus/pause_menu.h"
#include "frontend/menus/prefab_slot.h"
#include "frontend/menus/quit_buttons.h"
#include "frontend/map_overlay_panel.h"
#include "frontend/carousel_page.h"
#include "frontend/component_forwarder.h"
#include "frontend/editor_object_link.h"
#include "frontend/mission_summary_panel.h"
#include "frontend/preset_selector.h"
#include "frontend/button_interactable_gate.h"
#include "frontend/graphics_quality_manager.h"
#include "frontend/preset_dropdown.h"
#include "frontend/quality_dropdown.h"
#include "frontend/rendering_path_switch.h"
#include "frontend/resolution_settings.h"
#include "frontend/settings_screen.h"
#include "frontend/text_object_label.h"
#include "frontend/map_point_list.h"
#include "frontend/map_point_list_item.h"
#include "frontend/map_point_marker.h"
#include "frontend/panel_carousel.h"
#include "frontend/panel_pair_switch.h"
#include "frontend/panel_tab.h"
#include "frontend/pen_mode_switch.h"
#include "frontend/random_spawn_points.h"
#include "frontend/sliding_panel.h"
#include "frontend/timed_captions.h"
#include "frontend/sliding_panel_animator.h"
#include "frontend/typed_message.h"
#include "frontend/unit_label.h"
#include "frontend/ui_drag.h"
#include "platform/core/type_registry.h"
#include "units/unit_controller.h"

namespace game {

void RegisterFrontendTypes() {
    auto& r = engine::TypeRegistry::Get();
    FillFoundationServicesOfFrontend();
    LinkFrontendToMission();
    r.RegisterComponent<DelayedEvent>("DelayedEvent").Hook("StartTimer", &DelayedEvent::StartTimer);
    r.RegisterComponent<ElapsedTimer>("ElapsedTimer");
    r.RegisterComponent<OverlayReparent>("OverlayReparent")
        .Hook("MoveToOverlay", &OverlayReparent::MoveToOverlay)
        .Hook("RestoreParent", &OverlayReparent::RestoreParent);
    r.RegisterComponent<PointerStepTrigger>("PointerStepTrigger")
        .Hook("ResetReference", &PointerStepTrigger::ResetReference);
    r.RegisterComponent<CursorTooltip>("CursorTooltip");
    r.RegisterComponent<IntStepField>("IntStepField")
        .Hook("Increment", &IntStepField::Increment)
        .Hook("Decrement", &IntStepField::Decrement);
    r.RegisterComponent<CooldownEvent>("CooldownEvent")
        .Hook("Fire", static_cast<void (CooldownEvent::*)(const std::string&)>(&CooldownEvent::Fire));
    r.RegisterComponent<ScaleByFactor>("ScaleByFactor").Hook("Apply", &ScaleByFactor::Apply);
    r.RegisterComponent<DeactivateAll>("DeactivateAll").Hook("Apply", &DeactivateAll::Apply);
    r.RegisterComponent<MarkerBehaviour>("MarkerBehaviour");
    r.RegisterComponent<SingletonReference>("SingletonReference");
    r.RegisterComponent<ChildListContainer>("ChildListContainer").Hook("Rebuild", &ChildListContainer::Rebuild);
    r.RegisterComponent<FormattedListEntry>("FormattedListEntry").Hook("OnClick", &FormattedListEntry::OnClick);
    r.RegisterComponent<ClockSpeedPanel>("ClockSpeedPanel")
        .Hook("SetNormalSpeed", &ClockSpeedPanel::SetNormalSpeed)
        .Hook("SetFastSpeed", &ClockSpeedPanel::SetFastSpeed);
    r.RegisterComponent<CaptionRow>("CaptionRow");
    r.RegisterComponent<MissionSummaryPanel>("MissionSummaryPanel")
        .Hook("Show", &MissionSummaryPanel::Show)
        .Hook("RefreshIfShown", &MissionSummaryPanel::RefreshIfShown)
        .Hook("Continue", &MissionSummaryPanel::Continue);
    r.RegisterComponent<PresetSelector>("PresetSelector");
    r.RegisterComponent<ComponentForwarder>("ComponentForwarder");
    r.RegisterComponent<EditorObjectLink>("EditorObjectLink");
    r.RegisterComponent<TimedCaptions>("TimedCaptions");
    r.RegisterComponent<UnitInfoPanel>("UnitInfoPanel")
        .Hook("Show", &UnitInfoPanel::Show)
        .Hook("Hide", &UnitInfoPanel::Hide)
        .Hook("Toggle", &UnitInfoPanel::Toggle);
    r.RegisterComponent<GuideRoot>("GuideRoot");
    r.RegisterComponent<RadioDialogue>("RadioDialogue").Hook("Close", &RadioDialogue::Close);
    r.RegisterComponent<DialogueGroup>("DialogueGroup");
    r.RegisterComponent<DialogueOption>("DialogueOption").Hook("Choose", &DialogueOption::Choose);
    r.RegisterComponent<RecentLinesWindow>("RecentLinesWindow");
    r.RegisterComponent<RadioLogLine>("RadioLogLine").Hook("PingCoordinates", &RadioLogLine::PingCoordinates);
    r.RegisterComponent<LoadingTips>("LoadingTips");
    r.RegisterAsset<MissionCatalog>("MissionCatalog");
    r.RegisterComponent<MissionSelectionMenu>("MissionSelectionMenu")
        .Hook("BuildList", &MissionSelectionMenu::BuildList)
        .Hook("StartSelected", &MissionSelectionMenu::StartSelected)
        .Hook("ReplaySelected", &MissionSelectionMenu::ReplaySelected)
        .Hook("DeleteSavedGame", &MissionSelectionMenu::DeleteSavedGame)
        .Hook("LeaveToScene", &MissionSelectionMenu::LeaveToScene);
    r.RegisterComponent<MissionButton>("MissionButton").Hook("OnClick", &MissionButton::OnClick);
    r.RegisterComponent<QuickBattleSetupScreen>("QuickBattleSetupScreen")
        .Hook("StartBattle", &QuickBattleSetupScreen::StartBattle)
        .Hook("FillModeList", &QuickBattleSetupScreen::FillModeList);
    r.RegisterComponent<QuickBattleSceneSetup>("QuickBattleSceneSetup");
    r.RegisterComponent<QuickBattleReserve>("QuickBattleReserve")
        .Hook("Keep", &QuickBattleReserve::Keep)
        .Hook("RemoveUnkept", &QuickBattleReserve::RemoveUnkept);
    r.RegisterComponent<ControlView>("ControlView");
    r.RegisterComponent<LocalisedLabel>("LocalisedLabel");
    r.RegisterComponent<PrefabSlot>("PrefabSlot");
    r.RegisterComponent<PauseMenu>("PauseMenu")
        .Hook("Toggle", &PauseMenu::Toggle)
        .Hook("ToggleUnchecked", &PauseMenu::ToggleUnchecked)
        .Hook("Resume", &PauseMenu::Resume)
        .Hook("Pause", &PauseMenu::Pause)
        .Hook("LeaveMission", &PauseMenu::LeaveMission);
    r.RegisterComponent<QuitButtons>("QuitButtons")
        .Hook("OnQuitPressed", &QuitButtons::OnQuitPressed)
        .Hook("SetFlag4", &QuitButtons::SetFlag4);
    r.RegisterComponent<NameEntryDialog>("NameEntryDialog")
        .Hook("OnTextChanged", &NameEntryDialog::OnTextChanged)
        .Hook("Confirm", &NameEntryDialog::Confirm);
    r.RegisterComponent<MapPointList>("MapPointList")
        .Hook("Show", &MapPointList::Show)
        .Hook("Hide", &MapPointList::Hide)
        .Hook("HideSubLists", &MapPointList::HideSubLists);
    r.RegisterComponent<MapPointListItem>("MapPointListItem")
        .Hook("OpenSubList", &MapPointListItem::OpenSubList)
        .Hook("Activate", &MapPointListItem::Activate);
    r.RegisterComponent<MapPointMarker>("MapPointMarker")
        .Hook("PointerEnter", &MapPointMarker::PointerEnter)
        .Hook("PointerExit", &MapPointMarker::PointerExit)
        .Hook("Press", &MapPointMarker::Press)
        .Hook("Release", &MapPointMarker::Release)
        .Hook("ResetHoldTimer", &MapPointMarker::ResetHoldTimer)
        .Hook("Click", &MapPointMarker::Click);
    r.RegisterComponent<MapOverlayPanel>("MapOverlayPanel")
        .Hook("SetOpen", &MapOverlayPanel::SetOpen)
        .Hook("SetBlocking", &MapOverlayPanel::SetBlocking);
    r.RegisterComponent<UiDrag>("UiDrag").Hook("BeginDrag", &UiDrag::BeginDrag);
    r.RegisterComponent<SpawnPoint>("SpawnPoint");
    r.RegisterComponent<RandomSpawnPoints>("RandomSpawnPoints");
    r.RegisterComponent<SlidingPanel>("SlidingPanel")
        .Hook("Raise", &SlidingPanel::Raise)
        .Hook("Lower", &SlidingPanel::Lower);
    r.RegisterComponent<SlidingPanelAnimator>("SlidingPanelAnimator")
        .Hook("FitHeight", &SlidingPanelAnimator::FitHeight)
        .Hook("FitWidth", &SlidingPanelAnimator::FitWidth);
    r.RegisterComponent<PanelPairSwitch>("PanelPairSwitch")
        .Hook("ToggleFirst", &PanelPairSwitch::ToggleFirst)
        .Hook("ToggleSecond", &PanelPairSwitch::ToggleSecond)
        .Hook("ShowFirst", &PanelPairSwitch::ShowFirst)
        .Hook("ShowSecond", &PanelPairSwitch::ShowSecond)
        .Hook("HideFirst", &PanelPairSwitch::HideFirst)
        .Hook("HideSecond", &PanelPairSwitch::HideSecond)
        .Hook("ForceHideFirst", &PanelPairSwitch::ForceHideFirst)
        .Hook("ForceHideSecond", &PanelPairSwitch::ForceHideSecond);
    r.RegisterComponent<PanelTab>("PanelTab")
        .Hook("Select", &PanelTab::Select)
        .Hook("Show", &PanelTab::Show)
        .Hook("Hide", &PanelTab::Hide)
        .Hook("Restore", &PanelTab::Restore);
    r.RegisterComponent<PanelCarousel>("PanelCarousel")
        .Hook("Toggle", &PanelCarousel::Toggle)
        .Hook("Open", &PanelCarousel::Open)
        .Hook("Close", &PanelCarousel::Close)
        .Hook("Next", &PanelCarousel::Next);
    r.RegisterComponent<CarouselPage>("CarouselPage")
        .Hook("ResetTimer", &CarouselPage::ResetTimer)
        .Hook("ReportMinutes", &CarouselPage::ReportMinutes);
    r.RegisterComponent<PenModeSwitch>("PenModeSwitch")
        .Hook("EnterDraw", &PenModeSwitch::EnterDraw)
        .Hook("ExitDraw", &PenModeSwitch::ExitDraw)
        .Hook("EnterErase", &PenModeSwitch::EnterErase)
        .Hook("ExitErase", &PenModeSwitch::ExitErase)
        .Hook("ReportDrawCount", &PenModeSwitch::ReportDrawCount);
    r.RegisterComponent<HudViewSwitcher>("HudViewSwitcher")
        .Hook("RequestListToggle", &HudViewSwitcher::RequestListToggle)
        .Hook("ForceListToggle", &HudViewSwitcher::ForceListToggle)
        .Hook("RequestMap", &HudViewSwitcher::RequestMap)
        .Hook("ToggleList", &HudViewSwitcher::ToggleList)
        .Hook("ToggleDraw", &HudViewSwitcher::ToggleDrawButton)
        .Hook("ToggleErase", &HudViewSwitcher::ToggleEraseButton)
        // The HUD's own view buttons: a click on them is itself over the UI, which blocks map
        // input, so they call the toggles past that check.
        .Hook("ToggleDrawView", &HudViewSwitcher::ToggleDraw)
        .Hook("ToggleEraseView", &HudViewSwitcher::ToggleErase)
        .Hook("ReturnToMap", &HudViewSwitcher::ReturnToMap);
    r.RegisterComponent<TypedMessage>("TypedMessage")
        .Hook("Play", &TypedMessage::Play)
        .Hook("PlaySecond", &TypedMessage::PlaySecond)
        .Hook("ShowText", &TypedMessage::ShowText);
    r.RegisterComponent<UnitLabel>("UnitLabel");
    r.RegisterComponent<GraphicsQualityManager>("GraphicsQualityManager");
    r.RegisterComponent<QualityDropdown>("QualityDropdown").Hook("Populate", &QualityDropdown::Populate);
    r.RegisterComponent<RenderingPathSwitch>("RenderingPathSwitch")
        .Hook("UsePlayerSettingsPath", &RenderingPathSwitch::UsePlayerSettingsPath)
        .Hook("UseForwardPath", &RenderingPathSwitch::UseForwardPath);
    r.RegisterComponent<ResolutionSettings>("ResolutionSettings")
        .Hook("Populate", &ResolutionSettings::Populate)
        .Hook("OnFullScreenToggled", &ResolutionSettings::OnFullScreenToggled);
    r.RegisterComponent<ButtonInteractableGate>("ButtonInteractableGate");
    r.RegisterComponent<PresetDropdown>("PresetDropdown")
        .Hook("Fill", &PresetDropdown::Fill)
        .Hook("Detect", &PresetDropdown::Detect);
    r.RegisterComponent<SettingsScreen>("SettingsScreen").Hook("ApplyVolumes", &SettingsScreen::ApplyVolumes);
    r.RegisterComponent<TextObjectLabel>("TextObjectLabel");
}

}  // namespace game
