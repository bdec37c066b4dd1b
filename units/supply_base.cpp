#include "units/supply_base.h"

#include "mission/scene_registry.h"
#include "units/base_client_unit.h"
#include "units/unit_controller.h"

namespace game {

void SupplyBase::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("SupplyBase");
    registry->RegisterSupplyBase(*this);
}

void SupplyBase::RefreshFromAsset() {}

void SupplyBase::Tick() {}

SupplyBaseRecord SupplyBase::SaveState() const {
    SupplyBaseRecord record{id, baseEnabled, {}};
    for (const auto& client : clients) {
        if (client && client->unit) record.clientIds.push_back(client->unit->GetId());
    }
    return record;
}

void SupplyBase::RestoreState(const SupplyBaseRecord& record) {
    baseEnabled = record.enabled;
    for (int unitId : record.clientIds) {
        UnitController* unit = SceneRegistry::FindUnitById(unitId);
        if (unit && unit->GetBaseClientUnit()) clients.emplace_back(unit->GetBaseClientUnit());
    }
}

}  // namespace game
