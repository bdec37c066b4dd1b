// One group of RegisterUnitsTypes(); the groups are listed in register_types_groups.h.
#include "units/register_types_groups.h"

#include "platform/core/type_registry.h"
#include "units/ai_unit.h"
#include "units/air_strike_unit.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/attached_follower.h"
#include "units/base_client_unit.h"
#include "units/fuel_unit.h"
#include "units/guerilla_unit.h"
#include "units/heli_unit.h"
#include "units/medic_unit.h"
#include "units/mine_target.h"
#include "units/patrol_route.h"
#include "units/qx_universal_stats_so.h"
#include "units/range_override.h"
#include "units/saved_event_gate.h"
#include "units/stamina_unit.h"
#include "units/supply_source_unit.h"
#include "units/timed_progress.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_trigger_relay.h"
#include "units/unit_zone_trigger.h"

namespace game {

// Registers the last six components, three of them with hooks. When it returns, RegisterUnitsTypes
// has run through all its groups.
void RegisterUnitsTypes9() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<PatrolWaypoint>("PatrolWaypoint");
    r.RegisterComponent<PatrolAssigner>("PatrolAssigner")
        .Hook("AssignRoute", &PatrolAssigner::AssignRoute)
        .Hook("Cancel", &PatrolAssigner::Cancel);
    r.RegisterComponent<UnitZoneTrigger>("UnitZoneTrigger");
    r.RegisterComponent<AttachedFollower>("AttachedFollower");
    // Four names lead to two effects: SetOverrides calls ApplyOverrides, and ResetOverrides calls
    // RestoreRanges. Each name is registered separately, so dropping one alias leaves its partner
    // working but makes the dropped name unknown to the hooks.
    r.RegisterComponent<RangeOverride>("RangeOverride")
        .Hook("ApplyOverrides", &RangeOverride::ApplyOverrides)
        .Hook("SetOverrides", &RangeOverride::SetOverrides)
        .Hook("RestoreRanges", &RangeOverride::RestoreRanges)
        .Hook("ResetOverrides", &RangeOverride::ResetOverrides);
    // TurnOn and TurnOff set the flag that Raise tests. Switch is left out of the hooks: it serves
    // the snapshot and also marks the flag as restored, which keeps Start from applying
    // initialState.
    r.RegisterComponent<SavedEventGate>("SavedEventGate")
        .Hook("TurnOn", &SavedEventGate::TurnOn)
        .Hook("TurnOff", &SavedEventGate::TurnOff)
        .Hook("Raise", &SavedEventGate::Raise);
}

}  // namespace game
