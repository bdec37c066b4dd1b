// One group of RegisterUnitsTypes(); the groups are listed in register_types_groups.h.
#include "units/register_types_groups.h"

#include "platform/core/type_registry.h"
#include "units/base_client_unit_stats.h"
#include "units/base_stats.h"
#include "units/guerilla_unit_stats.h"
#include "units/stamina_unit_stats.h"
#include "units/supply_source_unit_stats.h"
#include "units/terrain_modyficators.h"

namespace game {

// Registers six further assets; the only ones left after these are the two that open group 4.
// StaminaUnitStats is registered ahead of StaminaUnit, the component that holds a shared pointer
// to it, since group 3 is called before group 5.
void RegisterUnitsTypes3() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<StaminaUnitStats>("StaminaUnitStats");
    r.RegisterAsset<GuerillaUnitStats>("GuerillaUnitStats");
    r.RegisterAsset<BaseClientUnitStats>("BaseClientUnitStats");
    r.RegisterAsset<BaseStats>("BaseStats");
    r.RegisterAsset<SupplySourceUnitStats>("SupplySourceUnitStats");
    r.RegisterAsset<TerrainModyficators>("TerrainModyficators");
}

}  // namespace game
