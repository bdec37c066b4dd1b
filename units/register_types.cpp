#include "units/register_types.h"

#include "units/ai_set_controller.h"
#include "platform/core/type_registry.h"
#include "units/ai_set_controller.h"
#include "units/ai_unit.h"
#include "units/air_strike_unit.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/base_client_unit.h"
#include "units/base_client_unit_stats.h"
#include "units/base_stats.h"
#include "units/fuel_unit.h"
#include "units/fuel_unit_stats.h"
#include "units/guerilla_unit.h"
#include "units/guerilla_unit_stats.h"
#include "units/heli_unit.h"
#include "units/medic_unit.h"
#include "units/attached_follower.h"
#include "units/embark_at_start.h"
#include "units/transportable_stats.h"
#include "units/mine_field.h"
#include "units/mine_stats.h"
#include "units/mine_target.h"
#include "units/patrol_route.h"
#include "units/range_override.h"
#include "units/saved_event_gate.h"
#include "units/unit_zone_trigger.h"
#include "units/stamina_unit.h"
#include "units/stamina_unit_stats.h"
#include "units/supply_base.h"
#include "units/supply_source_unit.h"
#include "units/supply_source_unit_stats.h"
#include "units/timed_progress.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_route_line.h"
#include "units/unit_leash.h"
#include "units/unit_trigger_relay.h"
#include "units/ai_behavior_stats.h"
#include "units/ai_unit_stats.h"
#include "units/air_strike_unit_stats.h"
#include "units/arty_unit_stats.h"
#include "units/heli_unit_stats.h"
#include "units/medic_unit_stats.h"
#include "units/movement_stats.h"
#include "units/qx_universal_stats_so.h"
#include "units/recon_unit_stats.h"
#include "units/terrain_modyficators.h"
#include "units/transport_unit_stats.h"
#include "units/unit_stats.h"

namespace game {

void RegisterUnitsTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<UnitStats>("UnitStats");
    r.RegisterAsset<MovementStats>("MovementStats");
    r.RegisterAsset<ReconUnitStats>("ReconUnitStats");
    r.RegisterAsset<TransportUnitStats>("TransportUnitStats");
    r.RegisterAsset<TransportableStats>("TransportableStats");
    r.RegisterAsset<ArtyUnitStats>("ArtyUnitStats");
    r.RegisterAsset<AirStrikeUnitStats>("AirStrikeUnitStats");
    r.RegisterAsset<AIBehaviorStats>("AIBehaviorStats");
    r.RegisterAsset<AIUnitStats>("AIUnitStats");
    r.RegisterAsset<MedicUnitStats>("MedicUnitStats");
    r.RegisterAsset<HeliUnitStats>("HeliUnitStats");
    r.RegisterAsset<FuelUnitStats>("FuelUnitStats");
    r.RegisterAsset<StaminaUnitStats>("StaminaUnitStats");
    r.RegisterAsset<GuerillaUnitStats>("GuerillaUnitStats");
    r.RegisterAsset<BaseClientUnitStats>("BaseClientUnitStats");
    r.RegisterAsset<BaseStats>("BaseStats");
    r.RegisterAsset<SupplySourceUnitStats>("SupplySourceUnitStats");
    r.RegisterAsset<TerrainModyficators>("TerrainModyficators");
    r.RegisterAsset<MineStats>("MineStats");
    r.RegisterAsset<QX_UniversalStatsSO>("QX_UniversalStatsSO");

    r.RegisterComponent<UnitController>("UnitController")
        .Hook("ReturnToPlay", &UnitController::ReturnToPlay)
        .Hook("RemoveFromPlay", &UnitController::RemoveFromPlay)
        .Hook("Halt", &UnitController::Halt)
        .Hook("Stop", &UnitController::Stop)
        .Hook("ShowVisual", &UnitController::ShowVisual)
        .Hook("HidePathLine", &UnitController::HidePathLine)
        .Hook("SetSpeedIndex", static_cast<void (UnitController::*)(int)>(&UnitController::SetSpeedIndex))
        .Hook("WoundMembers", &UnitController::WoundMembers)
        .Hook("KillMembers", &UnitController::KillMembers)
        .Hook("ReduceMorale", &UnitController::ReduceMorale)
        .Hook("SetZoneProtectionFactor", &UnitController::SetZoneProtectionFactor)
        .Hook("ResetStance", &UnitController::ResetStance);
    r.RegisterComponent<UnitBody>("UnitBody");
    r.RegisterComponent<UnitLeash>("UnitLeash").Hook("PullOwnUnit", &UnitLeash::PullOwnUnit);
    r.RegisterComponent<ArtyUnit>("ArtyUnit").Hook("ResetReload", &ArtyUnit::ResetReload);
    r.RegisterComponent<ArtyRandomTarget>("ArtyRandomTarget")
        .Hook("Fire", &ArtyRandomTarget::Fire)
        .Hook("FireIfGated", &ArtyRandomTarget::FireIfGated)
        .Hook("Try", &ArtyRandomTarget::Try)
        .Hook("Disarm", &ArtyRandomTarget::Disarm)
        .Hook("SetGate", &ArtyRandomTarget::SetGate);
    r.RegisterComponent<HeliUnit>("HeliUnit");
    r.RegisterComponent<StaminaUnit>("StaminaUnit");
    r.RegisterComponent<Transportable>("Transportable");
    r.RegisterComponent<TransportUnit>("TransportUnit").Hook("LoadPresetPassenger", &TransportUnit::LoadPresetPassenger);
    r.RegisterComponent<EmbarkAtStart>("EmbarkAtStart");
    r.RegisterComponent<MedicUnit>("MedicUnit").Hook("StartTreatment", &MedicUnit::StartTreatment);
    r.RegisterComponent<BaseClientUnit>("BaseClientUnit").Hook("ClearRequest", &BaseClientUnit::ClearRequest);
    r.RegisterComponent<SupplySourceUnit>("SupplySourceUnit")
        .Hook("Enable", &SupplySourceUnit::Enable)
        .Hook("Disable", &SupplySourceUnit::Disable);
    r.RegisterComponent<SupplyBase>("SupplyBase");
    r.RegisterComponent<AiUnit>("AiUnit")
        .Hook("SetMode", &AiUnit::SetMode)
        .Hook("UseMode1", &AiUnit::UseMode1)
        .Hook("UseMode2", &AiUnit::UseMode2)
        .Hook("UseMode5", &AiUnit::UseMode5)
        .Hook("StartInMode2", &AiUnit::StartInMode2)
        .Hook("Activate", &AiUnit::Activate)
        .Hook("Deactivate", &AiUnit::Deactivate);
    r.RegisterComponent<AISetController>("AISetController")
        .Hook("Apply", &AISetController::Apply)
        .Hook("PickNearest", &AISetController::PickNearest);
    r.RegisterComponent<AiTargetPickerOld>("AiTargetPickerOld");
    r.RegisterComponent<AirStrikeUnit>("AirStrikeUnit").Hook("SetAvailable", &AirStrikeUnit::SetAvailable);
    r.RegisterComponent<AirStrikeRandomTarget>("AirStrikeRandomTarget")
        .Hook("Fire", &AirStrikeRandomTarget::Fire)
        .Hook("Try", &AirStrikeRandomTarget::Try)
        .Hook("Disarm", &AirStrikeRandomTarget::Disarm);
    r.RegisterComponent<MineTarget>("MineTarget");
    r.RegisterComponent<UnitTriggerRelay>("UnitTriggerRelay").Hook("Resume", &UnitTriggerRelay::Resume);
    r.RegisterComponent<FuelUnit>("FuelUnit")
        .Hook("StartConsuming", &FuelUnit::StartConsuming)
        .Hook("StopConsuming", &FuelUnit::StopConsuming);
    r.RegisterComponent<GuerillaUnit>("GuerillaUnit").Hook("Disable", &GuerillaUnit::Disable);
    r.RegisterComponent<TimedProgress>("TimedProgress").Hook("RemoveToken", &TimedProgress::RemoveToken);
    r.RegisterComponent<ArcTravel>("ArcTravel");
    r.RegisterComponent<MineField>("MineField");
    r.RegisterComponent<ScriptedMineOutcome>("ScriptedMineOutcome")
        .Hook("SetScriptArmed", &ScriptedMineOutcome::SetScriptArmed);
    r.RegisterComponent<PatrolRoute>("PatrolRoute");
    r.RegisterComponent<PatrolWaypoint>("PatrolWaypoint");
    r.RegisterComponent<PatrolAssigner>("PatrolAssigner")
        .Hook("AssignRoute", &PatrolAssigner::AssignRoute)
        .Hook("Cancel", &PatrolAssigner::Cancel);
    r.RegisterComponent<UnitZoneTrigger>("UnitZoneTrigger");
    r.RegisterComponent<AttachedFollower>("AttachedFollower");
    r.RegisterComponent<RangeOverride>("RangeOverride")
        .Hook("ApplyOverrides", &RangeOverride::ApplyOverrides)
        .Hook("SetOverrides", &RangeOverride::SetOverrides)
        .Hook("RestoreRanges", &RangeOverride::RestoreRanges)
        .Hook("ResetOverrides", &RangeOverride::ResetOverrides);
    r.RegisterComponent<SavedEventGate>("SavedEventGate")
        .Hook("TurnOn", &SavedEventGate::TurnOn)
        .Hook("TurnOff", &SavedEventGate::TurnOff)
        .Hook("Raise", &SavedEventGate::Raise);
}

}  // namespace game
