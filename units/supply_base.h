// SupplyBase: a base that resupplies units around it. Every scanInterval game seconds (the
// first search at once) it looks for units within its radius that carry a supply-client module
// in need, has each one request supply and keeps it as a client; a client that stays within
// twice the radius for its resupply time is restored and leaves the list, one that goes further
// drops out (its timer kept for the next time). A helicopter in flight is neither found nor
// served. The scene registry refreshes the base at start-up, ticks it while the mission runs and
// saves and restores it with the world snapshot (SupplyBaseRecord).
#pragma once

#include <memory>
#include <vector>

#include "mission/registered_parts.h"
#include "platform/core/object.h"
#include "platform/io/record.h"

#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "units/base_stats.h"

namespace game {

class BaseClientUnit;

class SupplyBase : public RegisteredSupplyBase, public SceneRegistrant {
public:
    int id = 0;  // scene; matches the base's saved record
    std::shared_ptr<BaseStats> settings;  // scene
    float scanTimer = 0.0f;  // game seconds until the next search
    // The base's own enabled flag (the Behaviour's enabled state is another thing).
    bool baseEnabled = false;
    std::vector<engine::Ref<BaseClientUnit>> clients;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("settings", settings);
    }

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    // (id, enabled, the unit id of each client's unit).
    SupplyBaseRecord SaveState() const;
    // enabled from the record; each listed unit that exists and has a supply-client module is
    // appended to the clients, unless the base lists that client already.
    void RestoreState(const SupplyBaseRecord& record);
    // SceneRegistry::RegisterSupplyBase (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up: enabled as the settings say at start (virtual so tests can record the call).
    virtual void RefreshFromAsset();
    // Frame step, run by the scene registry while the mission runs and the base is active: while
    // enabled, the search when its timer has run out, then the service of the clients.
    virtual void Tick();

private:
    void Search(float radius);
    // Over the clients from the last to the first: drop those beyond twice the radius, advance
    // the others' timers and resupply those whose time has come.
    void Serve(float radius, float step);
};

}  // namespace game
