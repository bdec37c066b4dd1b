// One group of RegisterUnitsTypes(); the groups are listed in register_types_groups.h.
#include "units/register_types_groups.h"

#include "platform/core/type_registry.h"
#include "units/ai_unit.h"
#include "units/air_strike_unit.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/base_client_unit.h"
#include "units/fuel_unit.h"
#include "units/guerilla_unit.h"
#include "units/guerilla_unit_stats.h"
#include "units/heli_unit.h"
#include "units/medic_unit.h"
#include "units/mine_field.h"
#include "units/mine_stats.h"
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

// Registers six components, half of them with a single hook each and half by name alone.
// PatrolRoute closes this group, while PatrolWaypoint and PatrolAssigner open the next, so a
// change to the patrol types may touch two groups.
void RegisterUnitsTypes8() {
    auto& r = engine::TypeRegistry::Get();
    // Only Disable is hooked; there is no Enable hook to pair with it, unlike SupplySourceUnit in
    // group 6.
    r.RegisterComponent<GuerillaUnit>("GuerillaUnit").Hook("Disable", &GuerillaUnit::Disable);
    r.RegisterComponent<TimedProgress>("TimedProgress").Hook("RemoveToken", &TimedProgress::RemoveToken);
    r.RegisterComponent<ArcTravel>("ArcTravel");
    r.RegisterComponent<MineField>("MineField");
    // ScriptedMineOutcome is a type of its own with its own hook; MineField above it has none.
    r.RegisterComponent<ScriptedMineOutcome>("ScriptedMineOutcome")
        .Hook("SetScriptArmed", &ScriptedMineOutcome::SetScriptArmed);
    r.RegisterComponent<PatrolRoute>("PatrolRoute");
}

}  // namespace game
