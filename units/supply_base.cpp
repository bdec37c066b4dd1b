/*
 * Keeps a list of units in need around a base and times the service of each. Tick fills clients
 * through Search when scanTimer has run out, then passes the list to Serve, which advances each
 * client's own supply level and takes out those that are done, gone or too far away. SaveState and
 * RestoreState carry the list across a snapshot as unit ids. With the default flag Tick does
 * nothing until RefreshFromAsset or RestoreState turns the base on.
 */
#include "units/supply_base.h"

#include <algorithm>

#include <fmt/format.h>

#include "mission/map_grid.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"

#include "mission/scene_registry.h"
#include "units/base_client_unit.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"

namespace game {

void SupplyBase::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("SupplyBase");
    registry->RegisterSupplyBase(*this);
}

void SupplyBase::RefreshFromAsset() {
    if (!settings) {
        engine::Debug::LogError(fmt::format("SupplyBase {} on {}: no settings; it stays disabled", id, gameObject().path()));
        return;
    }
    baseEnabled = settings->enabledAtStart;
}

void SupplyBase::Tick() {
    // The settings are tested as well as the flag, because RestoreState can enable a base that has
    // none.
    if (!baseEnabled || !settings) return;
    const float step = UnitController::GameStep();
    // With a scanInterval of 5 and steps of 0.5, the timer is set to 5 and falls to 4.5 in the
    // same tick, so the next search comes ten ticks later.
    if (scanTimer <= 0.0f) {
        Search(settings->radius);
        scanTimer = settings->scanInterval;
    }
    scanTimer -= step;
    Serve(settings->radius, step);
}

void SupplyBase::Search(float radius) {
    const engine::Vector3 at = transform().position();
    for (const auto& found : UnitRegistry::FindUnitsInRadius(true, true, false, at.x, at.y, at.z, radius)) {
        BaseClientUnit* client = found ? found->GetBaseClientUnit() : nullptr;
        if (!client || !client->NeedsSupply()) continue;
        client->RequestSupply();
        clients.emplace_back(client);
    }
}

void SupplyBase::Serve(float radius, float step) {
    // World positions are compared below, so the radius is multiplied by the map scale: radius 50
    // at scale 2 gives a reach of 200.
    const float reach = 2.0f * radius * MapGrid::GetMapScale();
    const engine::Vector3 at = transform().position();
    // Going backwards, an erase shifts only entries already visited, so none is skipped.
    for (std::size_t i = clients.size(); i-- > 0;) {
        BaseClientUnit* client = clients[i].get();
        UnitController* unit = client ? client->GetUnit() : nullptr;
        if (!unit) {
            clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if ((unit->Position() - at).magnitude() > reach) {
            client->SetFlag(false);
            clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A helicopter in flight waits: its time with the base runs only on the ground.
        if (client->IsAirborne()) continue;
        // The level counts game seconds served. Without client stats it still rises, but the
        // resupply is never reached.
        client->SetSupplyLevel(client->GetSupplyLevel() + step);
        if (client->stats && client->GetSupplyLevel() >= client->stats->resupplyTime) {
            client->Resupply();
            clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

SupplyBaseRecord SupplyBase::SaveState() const {
    SupplyBaseRecord record{id, baseEnabled, {}};
    for (const auto& client : clients) {
        if (client && client->unit) record.clientIds.push_back(client->unit->GetId());
    }
    return record;
}

void SupplyBase::RestoreState(const SupplyBaseRecord& record) {
    // The record's flag replaces the start setting; scanTimer is left as it is.
    baseEnabled = record.enabled;
    for (int unitId : record.clientIds) {
        UnitController* unit = UnitRegistry::FindUnitById(unitId);
        BaseClientUnit* client = unit ? unit->GetBaseClientUnit() : nullptr;
        if (!client) continue;
        // A client listed already (the base found it before the restore) is not counted twice.
        if (std::find(clients.begin(), clients.end(), client) != clients.end()) continue;
        clients.emplace_back(client);
    }
}

}  // namespace game
