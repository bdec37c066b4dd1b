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
#include "units/base_client_unit_stats.h"
#include "units/base_stats.h"
#include "units/fuel_unit.h"
#include "units/guerilla_unit.h"
#include "units/heli_unit.h"
#include "units/heli_unit_stats.h"
#include "units/medic_unit.h"
#include "units/mine_target.h"
#include "units/qx_universal_stats_so.h"
#include "units/stamina_unit.h"
#include "units/supply_base.h"
#include "units/supply_source_unit.h"
#include "units/supply_source_unit_stats.h"
#include "units/timed_progress.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_trigger_relay.h"

namespace game {

// Registers six components for treatment, supply and AI control; SupplyBase is the one without
// hooks. The strings follow the exact casing of each class, which is not uniform: AiUnit has a
// small i, while AISetController has a capital one. Copying the style of one name to the other
// would register a different string.
void RegisterUnitsTypes6() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<MedicUnit>("MedicUnit").Hook("StartTreatment", &MedicUnit::StartTreatment);
    r.RegisterComponent<BaseClientUnit>("BaseClientUnit").Hook("ClearRequest", &BaseClientUnit::ClearRequest);
    // Enable and Disable are registered as two separate hooks, so each direction has its own name
    // and neither is a toggle.
    r.RegisterComponent<SupplySourceUnit>("SupplySourceUnit")
        .Hook("Enable", &SupplySourceUnit::Enable)
        .Hook("Disable", &SupplySourceUnit::Disable);
    r.RegisterComponent<SupplyBase>("SupplyBase");
    // SetMode is hooked beside the fixed UseMode1, UseMode2 and UseMode5. No UseMode3 or UseMode4
    // hook is registered, so those names cannot be assumed from the pattern.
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
}

}  // namespace game
