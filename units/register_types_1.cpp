// One group of RegisterUnitsTypes(); the groups are listed in register_types_groups.h.
#include "units/register_types_groups.h"

#include "platform/core/type_registry.h"
#include "units/arty_unit_stats.h"
#include "units/movement_stats.h"
#include "units/recon_unit_stats.h"
#include "units/terrain_modyficators.h"
#include "units/transport_unit_stats.h"
#include "units/transportable_stats.h"
#include "units/unit_stats.h"

namespace game {

// Registers six stats classes as data assets, each under a string equal to its class name. The
// class is a template argument and its Fields list is instantiated here, so the full definition
// has to be included above; a forward declaration would not do.
void RegisterUnitsTypes1() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<UnitStats>("UnitStats");
    r.RegisterAsset<MovementStats>("MovementStats");
    r.RegisterAsset<ReconUnitStats>("ReconUnitStats");
    r.RegisterAsset<TransportUnitStats>("TransportUnitStats");
    r.RegisterAsset<TransportableStats>("TransportableStats");
    r.RegisterAsset<ArtyUnitStats>("ArtyUnitStats");
}

}  // namespace game
