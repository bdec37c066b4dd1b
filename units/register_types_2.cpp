// One group of RegisterUnitsTypes(); the groups are listed in register_types_groups.h.
#include "units/register_types_groups.h"

#include "platform/core/type_registry.h"
#include "units/ai_behavior_stats.h"
#include "units/ai_unit_stats.h"
#include "units/air_strike_unit_stats.h"
#include "units/fuel_unit_stats.h"
#include "units/heli_unit_stats.h"
#include "units/medic_unit_stats.h"

namespace game {

// Registers six more stats assets, with no components among them. The string and the class are
// given separately, so the compiler cannot notice a mismatch: the spelling, including the capital
// AI of AIUnitStats, has to be kept right by hand.
void RegisterUnitsTypes2() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<AirStrikeUnitStats>("AirStrikeUnitStats");
    r.RegisterAsset<AIBehaviorStats>("AIBehaviorStats");
    r.RegisterAsset<AIUnitStats>("AIUnitStats");
    r.RegisterAsset<MedicUnitStats>("MedicUnitStats");
    r.RegisterAsset<HeliUnitStats>("HeliUnitStats");
    r.RegisterAsset<FuelUnitStats>("FuelUnitStats");
}

}  // namespace game
