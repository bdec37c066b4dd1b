// One group of RegisterUnitsTypes(); the groups are listed in register_types_groups.h.
#include "units/register_types_groups.h"

#include "platform/core/type_registry.h"
#include "units/ai_behavior_stats.h"
#include "units/ai_unit.h"
#include "units/ai_unit_stats.h"
#include "units/air_strike_unit.h"
#include "units/air_strike_unit_stats.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/arty_unit_stats.h"
#include "units/base_client_unit.h"
#include "units/base_client_unit_stats.h"
#include "units/fuel_unit.h"
#include "units/fuel_unit_stats.h"
#include "units/guerilla_unit.h"
#include "units/guerilla_unit_stats.h"
#include "units/heli_unit.h"
#include "units/heli_unit_stats.h"
#include "units/medic_unit.h"
#include "units/medic_unit_stats.h"
#include "units/mine_stats.h"
#include "units/mine_target.h"
#include "units/movement_stats.h"
#include "units/patrol_route.h"
#include "units/qx_universal_stats_so.h"
#include "units/recon_unit_stats.h"
#include "units/stamina_unit.h"
#include "units/stamina_unit_stats.h"
#include "units/supply_source_unit.h"
#include "units/supply_source_unit_stats.h"
#include "units/terrain_modyficators.h"
#include "units/timed_progress.h"
#include "units/transport_unit.h"
#include "units/transport_unit_stats.h"
#include "units/transportable.h"
#include "units/transportable_stats.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_leash.h"
#include "units/unit_route_line.h"
#include "units/unit_stats.h"
#include "units/unit_trigger_relay.h"

namespace game {

// Registers the last two assets and then the first four components, so the groups pass here from
// data to behaviour. A component can be followed by a chain of Hook calls, each tying a string
// name to a member function of the class just registered. A chain ends at its semicolon, and the
// next one starts again from the registry reference.
void RegisterUnitsTypes4() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<MineStats>("MineStats");
    r.RegisterAsset<QX_UniversalStatsSO>("QX_UniversalStatsSO");

    // The cast on SetSpeedIndex fixes the overload that takes one int and returns void. The bare
    // name of an overloaded method leaves the compiler no single type to deduce, so another hooked
    // method that gains an overload may need a cast too. Renaming a method forces a change to its
    // pointer, but nothing forces the string to follow.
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
    // The matching ArtyUnitStats asset is already registered by group 1, which runs first.
    r.RegisterComponent<ArtyUnit>("ArtyUnit").Hook("ResetReload", &ArtyUnit::ResetReload);
}

}  // namespace game
