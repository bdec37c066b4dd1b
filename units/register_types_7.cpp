// One group of RegisterUnitsTypes(); the groups are listed in register_types_groups.h.
#include "units/register_types_groups.h"

#include "platform/core/type_registry.h"
#include "units/ai_behavior_stats.h"
#include "units/ai_set_controller.h"
#include "units/ai_unit.h"
#include "units/ai_unit_stats.h"
#include "units/air_strike_unit.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/base_client_unit.h"
#include "units/fuel_unit.h"
#include "units/fuel_unit_stats.h"
#include "units/guerilla_unit.h"
#include "units/heli_unit.h"
#include "units/medic_unit.h"
#include "units/mine_target.h"
#include "units/patrol_route.h"
#include "units/qx_universal_stats_so.h"
#include "units/stamina_unit.h"
#include "units/supply_source_unit.h"
#include "units/timed_progress.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_trigger_relay.h"

namespace game {

// Registers six components, four of them with hooks; AiTargetPickerOld and MineTarget have none.
// Despite its name, AiTargetPickerOld is still registered like the rest, so removing the class
// also means removing its line here.
void RegisterUnitsTypes7() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<AiTargetPickerOld>("AiTargetPickerOld");
    r.RegisterComponent<AirStrikeUnit>("AirStrikeUnit").Hook("SetAvailable", &AirStrikeUnit::SetAvailable);
    // Fire, Try and Disarm are also hook names of ArtyRandomTarget in group 5. The two sets are
    // bound to different classes, and this one has no FireIfGated or SetGate.
    r.RegisterComponent<AirStrikeRandomTarget>("AirStrikeRandomTarget")
        .Hook("Fire", &AirStrikeRandomTarget::Fire)
        .Hook("Try", &AirStrikeRandomTarget::Try)
        .Hook("Disarm", &AirStrikeRandomTarget::Disarm);
    r.RegisterComponent<MineTarget>("MineTarget");
    r.RegisterComponent<UnitTriggerRelay>("UnitTriggerRelay").Hook("Resume", &UnitTriggerRelay::Resume);
    // FuelUnitStats, the asset with the matching name, is registered earlier, in group 2.
    r.RegisterComponent<FuelUnit>("FuelUnit")
        .Hook("StartConsuming", &FuelUnit::StartConsuming)
        .Hook("StopConsuming", &FuelUnit::StopConsuming);
}

}  // namespace game
