#include "mission/register_types.h"

#include "campaign/qx_glosary_so.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_unit_so.h"
#include "frontend/map_point_list.h"
#include "frontend/quick_battle_scene_setup.h"
#include "frontend/typed_message.h"
#include "mission/asset_cycle.h"
#include "mission/foundation_services.h"
#include "mission/goal_zone.h"
#include "mission/map_token_spawner.h"
#include "mission/mission_end_trigger.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "mission/objective_marker.h"
#include "mission/objective_tracker.h"
#include "mission/objectives_list_panel.h"
#include "mission/win_condition_events.h"
#include "mission/index_remap.h"
#include "mission/map_grid.h"
#include "mission/map_token.h"
#include "mission/map_grid_corner.h"
#include "mission/map_pen_drawing.h"
#include "mission/map_point.h"
#include "mission/map_point_placer.h"
#include "mission/map_point_registry.h"
#include "mission/replay_controller.h"
#include "mission/replay_panel.h"
#include "mission/replay_settings.h"
#include "mission/scene_registry.h"
#include "mission/unit_event_trigger.h"
#include "mission/area_trigger.h"
#include "mission/counter_trigger.h"
#include "mission/curve_threshold_events.h"
#include "mission/map_camera_controller.h"
#include "mission/fixed_rotation.h"
#include "mission/mission_asset_forwarder.h"
#include "mission/mission_event_hub.h"
#include "mission/mission_hook.h"
#include "mission/mission_starter.h"
#include "mission/scene_load_buttons.h"
#include "mission/toggle_object_action.h"
#include "mission/unit_arrival_trigger.h"
#include "comms/token_container.h"
#include "frontend/random_spawn_points.h"
#include "mission/map_label_spawner.h"
#include "mission/map_token_panel.h"
#include "mission/random_placement.h"
#include "mission/square_marker.h"
#include "mission/unit_spawner.h"
#include "mission/vocabulary_tag.h"
#include "platform/core/type_registry.h"
#include "units/ai_set_controller.h"
#include "units/patrol_route.h"
#include "units/unit_leash.h"
#include "units/unit_controller.h"
#include "mission/map_cursor_panel.h"
#include "mission/map_touch_input.h"
#include "mission/pointer_manager.h"
#include "mission/setting_bound_visibility.h"
#include "mission/ui_drag_layer.h"

namespace game {

void RegisterMissionTypes() {
    auto& r = engine::TypeRegistry::Get();
    FillFoundationServicesOfMission();
    r.RegisterComponent<SceneRegistry>("SceneRegistry");
    r.RegisterComponent<MapGrid>("MapGrid");
    r.RegisterComponent<MapCameraController>("MapCameraController")
        .Hook("Initialize", &MapCameraController::Initialize)
        .Hook("ZoomIn", &MapCameraController::ZoomIn)
        .Hook("ZoomOut", &MapCameraController::ZoomOut);
    r.RegisterComponent<ValueCopier>("ValueCopier").Hook("Apply", &ValueCopier::Apply);
    r.RegisterComponent<MapPenDrawing>("MapPenDrawing");
    r.RegisterComponent<PenToolState>("PenToolState")
        .Hook("Reset", &PenToolState::Reset)
        .Hook("SetBrushSize", static_cast<void (*)(float)>(&PenToolState::SetBrushSize))
        .Hook("SetRed", &PenToolState::SetRed)
        .Hook("SetGreen", &PenToolState::SetGreen)
        .Hook("SetBlue", &PenToolState::SetBlue)
        .Hook("SetEraser", &PenToolState::SetEraser);
    r.RegisterComponent<UnitEventTrigger>("UnitEventTrigger")
        .Hook("RaiseAttackersGone", &UnitEventTrigger::RaiseAttackersGone)
        .Hook("RaiseSetDown", &UnitEventTrigger::RaiseSetDown);
    // Designer scripting triggers.
    r.RegisterComponent<CounterTrigger>("CounterTrigger")
        .Hook("Count", &CounterTrigger::Count)
        .Hook("CountSecond", &CounterTrigger::CountSecond);
    r.RegisterComponent<UnitArrivalTrigger>("UnitArrivalTrigger");
    r.RegisterComponent<AreaTrigger>("AreaTrigger");
    r.RegisterComponent<CurveThresholdEvents>("CurveThresholdEvents").Hook("Evaluate", &CurveThresholdEvents::Evaluate);
    r.RegisterComponent<ToggleObjectAction>("ToggleObjectAction").Hook("Switch", &ToggleObjectAction::Switch);
    r.RegisterComponent<MissionEventHub>("MissionEventHub");
    r.RegisterComponent<CampaignObjectDisplay>("CampaignObjectDisplay");
    r.RegisterComponent<MissionAssetForwarder>("MissionAssetForwarder");
    r.RegisterComponent<FixedRotation>("FixedRotation");
    r.RegisterComponent<SceneLoadButtons>("SceneLoadButtons")
        .Hook("LoadScene", &SceneLoadButtons::LoadScene)
        .Hook("LoadSceneDirect", &SceneLoadButtons::LoadSceneDirect);
    r.RegisterComponent<MissionStarter>("MissionStarter");
    r.RegisterComponent<MissionHook>("MissionHook");
    r.RegisterComponent<MapToken>("MapToken")
        .Hook("OpenPanel", &MapToken::OpenPanel)
        .Hook("RemoveIfOutOfMap", &MapToken::RemoveIfOutOfMap)
        .Hook("Remove", &MapToken::Remove);
    r.RegisterComponent<MapTokenPanel>("MapTokenPanel")
        .Hook("Lock", &MapTokenPanel::Lock)
        .Hook("Unlock", &MapTokenPanel::Unlock)
        .Hook("Delete", &MapTokenPanel::Delete)
        .Hook("DeleteIfSelected", &MapTokenPanel::DeleteIfSelected)
        .Hook("InitArrow", &MapTokenPanel::InitArrow)
        .Hook("Hide", &MapTokenPanel::Hide)
        .Hook("ShowIfHidden", &MapTokenPanel::ShowIfHidden)
        .Hook("OnBeginDrag", &MapTokenPanel::OnBeginDrag)
        .Hook("OnDrag", &MapTokenPanel::OnDrag)
        .Hook("OnEndDrag", &MapTokenPanel::OnEndDrag)
        .Hook("FaceToPointer", &MapTokenPanel::FaceToPointer)
        .Hook("DragStartHandle", &MapTokenPanel::DragStartHandle)
        .Hook("DragEndHandle", &MapTokenPanel::DragEndHandle)
        .Hook("DragWidthHandle", &MapTokenPanel::DragWidthHandle);
    r.RegisterComponent<SquareMarker>("SquareMarker").Hook("DestroySelf", &SquareMarker::DestroySelf);
    r.RegisterComponent<VocabularyTag>("VocabularyTag");
    r.RegisterComponent<MapLabelSpawner>("MapLabelSpawner")
        .Hook("RotateLeft", &MapLabelSpawner::RotateLeft)
        .Hook("RotateRight", &MapLabelSpawner::RotateRight)
        .Hook("PlaceAtPointer", &MapLabelSpawner::PlaceAtPointer);
    r.RegisterComponent<PointerManager>("PointerManager")
        .Hook("SetCursorA", &PointerManager::SetCursorA)
        .Hook("SetCursorB", &PointerManager::SetCursorB)
        .Hook("ResetCursor", &PointerManager::ResetCursor)
        .Hook("SuspendHover", &PointerManager::SuspendHover)
        .Hook("ClearHover", &PointerManager::ClearHover)
        .Hook("ClearClickable", &PointerManager::ClearClickable)
        .Hook("Click", &PointerManager::Click)
        .Hook("EndDragIfAny", &PointerManager::EndDragIfAny)
        .Hook("DeselectToken", &PointerManager::DeselectToken)
        .Hook("SelectHoveredToken", &PointerManager::SelectHoveredToken);
    r.RegisterComponent<MapClickable>("MapClickable").Hook("Activate", &MapClickable::Activate);
    r.RegisterComponent<MapTouchInput>("MapTouchInput");
    r.RegisterComponent<PointerDownTracker>("PointerDownTracker");
    r.RegisterComponent<MapCursorPanel>("MapCursorPanel")
        .Hook("Pick", &MapCursorPanel::Pick)
        .Hook("Hold", &MapCursorPanel::Hold)
        .Hook("Release", &MapCursorPanel::Release)
        .Hook("SetHoldPosition", &MapCursorPanel::SetHoldPosition);
    r.RegisterComponent<UiDragLayer>("UiDragLayer");
    r.RegisterComponent<SettingBoundVisibility>("SettingBoundVisibility").Hook("Apply", &SettingBoundVisibility::Apply);
    r.RegisterComponent<RandomPlacement>("RandomPlacement").Hook("Place", &RandomPlacement::Place);
    r.RegisterComponent<UnitSpawner>("UnitSpawner");
    r.RegisterComponent<MapGridCorner>("MapGridCorner");
    r.RegisterComponent<MapPointRegistry>("MapPointRegistry");
    r.RegisterComponent<MapPoint>("MapPoint");
    r.RegisterComponent<MapPointPlacer>("MapPointPlacer")
        .Hook("PlacePoint", &MapPointPlacer::PlacePointHook)
        .Hook("RemovePoint", &MapPointPlacer::RemovePoint)
        .Hook("MovePointHere", &MapPointPlacer::MovePointHere);
    r.RegisterAsset<ReplaySettings>("ReplaySettings");
    r.RegisterComponent<ReplayController>("ReplayController")
        .Hook("PlayForward", &ReplayController::PlayForward)
        .Hook("PlayFastForward", &ReplayController::PlayFastForward)
        .Hook("PlayBackward", &ReplayController::PlayBackward)
        .Hook("PlayFastBackward", &ReplayController::PlayFastBackward)
        .Hook("ToggleSpeed", &ReplayController::ToggleSpeed)
        .Hook("SeekFrame", &ReplayController::SeekFrame);
    r.RegisterComponent<ReplayPanel>("ReplayPanel")
        .Hook("Refresh", &ReplayPanel::Refresh)
        .Hook("OnSliderChanged", &ReplayPanel::OnSliderChanged)
        .Hook("Open", &ReplayPanel::Open)
        .Hook("Close", &ReplayPanel::Close)
        .Hook("InvokeAction", &ReplayPanel::InvokeAction);
    r.RegisterAsset<AssetCycle>("AssetCycle");
    r.RegisterAsset<IndexRemap>("IndexRemap");
    // The running mission: settings, manager, objectives and goal zones.
    r.RegisterAsset<MissionStats>("MissionStats");
    r.RegisterComponent<MissionManager>("MissionManager")
        .Hook("BeginMission", &MissionManager::BeginMission)
        .Hook("AddScoreFromUi", &MissionManager::AddScoreFromUi)
        .Hook("ResetTimers", &MissionManager::ResetTimers);
    r.RegisterComponent<WinConditionEvents>("WinConditionEvents");
    r.RegisterComponent<ObjectiveTracker>("ObjectiveTracker");
    r.RegisterComponent<MissionEndTrigger>("MissionEndTrigger")
        .Hook("SetArmed", &MissionEndTrigger::SetArmed)
        .Hook("ResetCountdown", &MissionEndTrigger::ResetCountdown)
        .Hook("RaiseCustom", &MissionEndTrigger::RaiseCustom)
        .Hook("Fire", &MissionEndTrigger::Fire)
        .Hook("Ping", &MissionEndTrigger::Ping)
        .Hook("WinMission", &MissionEndTrigger::WinMissionHook)
        .Hook("LoseMission", &MissionEndTrigger::LoseMissionHook);
    r.RegisterComponent<ObjectiveMarker>("ObjectiveMarker")
        .Hook("OnClick", &ObjectiveMarker::OnClick)
        .Hook("RemoveIfInactive", &ObjectiveMarker::RemoveIfInactive)
        .Hook("PingIfWanted", &ObjectiveMarker::PingIfWanted)
        .Hook("DestroySelf", &ObjectiveMarker::DestroySelf);
    r.RegisterComponent<ObjectivesListPanel>("ObjectivesListPanel")
        .Hook("RefreshTexts", &ObjectivesListPanel::RefreshTexts)
        .Hook("Rebuild", &ObjectivesListPanel::Rebuild);
    r.RegisterComponent<MapTokenSpawner>("MapTokenSpawner");
    r.RegisterComponent<GoalZone>("GoalZone")
        .Hook("Complete", &GoalZone::Complete)
        .Hook("SetSatisfied", &GoalZone::SetSatisfied)
        .Hook("SetSatisfiedQuiet", &GoalZone::SetSatisfiedQuiet)
        .Hook("Disable", &GoalZone::Disable);
}

}  // namespace game
