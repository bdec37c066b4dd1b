#include "units/supply_base.h"

#include "mission/scene_registry.h"

namespace game {

void SupplyBase::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("SupplyBase");
    registry->RegisterSupplyBase(*this);
}

void SupplyBase::RefreshFromAsset() {}

void SupplyBase::Tick() {}

}  // namespace game
