// One group of RegisterUnitsTypes(); the groups are listed in register_types_groups.h.
#include "units/register_types_groups.h"

#include "platform/core/type_registry.h"
#include "units/ai_unit.h"
#include "units/air_strike_unit.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/base_client_unit.h"
#include "units/embark_at_start.h"
#include "units/fuel_unit.h"
#include "units/guerilla_unit.h"
#include "units/heli_unit.h"
#include "units/heli_unit_stats.h"
#include "units/medic_unit.h"
#include "units/mine_target.h"
#include "units/qx_universal_stats_so.h"
#include "units/stamina_unit.h"
#include "units/stamina_unit_stats.h"
#include "units/supply_source_unit.h"
#include "units/timed_progress.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/transportable_stats.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_trigger_relay.h"

namespace game {

// Registers six components, of which only ArtyRandomTarget and TransportUnit expose hooks. The
// others are registered by name alone, so a method of theirs that is to be reached by a string
// needs a Hook call added here.
void RegisterUnitsTypes5() {
    auto& r = engine::TypeRegistry::Get();
    // Five hooks in one chain; all of them belong to ArtyRandomTarget, because the chain continues
    // from the value that its RegisterComponent call returns.
    r.RegisterComponent<ArtyRandomTarget>("ArtyRandomTarget")
        .Hook("Fire", &ArtyRandomTarget::Fire)
        .Hook("FireIfGated", &ArtyRandomTarget::FireIfGated)
        .Hook("Try", &ArtyRandomTarget::Try)
        .Hook("Disarm", &ArtyRandomTarget::Disarm)
        .Hook("SetGate", &ArtyRandomTarget::SetGate);
    r.RegisterComponent<HeliUnit>("HeliUnit");
    // StaminaUnit lists only its stats pointer in Fields. The meter itself is not a listed field:
    // Init fills it from the unit's maximum.
    r.RegisterComponent<StaminaUnit>("StaminaUnit");
    r.RegisterComponent<Transportable>("Transportable");
    r.RegisterComponent<TransportUnit>("TransportUnit").Hook("LoadPresetPassenger", &TransportUnit::LoadPresetPassenger);
    r.RegisterComponent<EmbarkAtStart>("EmbarkAtStart");
}

}  // namespace game
