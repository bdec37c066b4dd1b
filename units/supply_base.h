// SupplyBase: a base that resupplies units around it. So far only what the scene registry
// drives: the refresh from its settings at start-up and its frame step.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/io/record.h"

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class BaseClientUnit;

// A base's saved state: id, its enabled flag, the unit ids of its clients in list order.
struct SupplyBaseRecord {
    int id = 0;
    bool enabled = false;
    std::vector<int> clientIds;
    ENGINE_RECORD(SupplyBaseRecord, id, enabled, clientIds)
    friend bool operator==(const SupplyBaseRecord&, const SupplyBaseRecord&) = default;
};

class SupplyBase : public engine::Behaviour, public SceneRegistrant {
public:
    int id = 0;
    // The base's own enabled flag (the Behaviour's enabled state is another thing).
    bool baseEnabled = false;
    std::vector<engine::Ref<BaseClientUnit>> clients;

    template <class V>
    void Fields(V& v) {
        v("id", id);
    }

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    // (id, enabled, the unit id of each client's unit).
    SupplyBaseRecord SaveState() const;
    // enabled from the record; each listed unit that exists and has a supply-client module is
    // appended to the clients.
    void RestoreState(const SupplyBaseRecord& record);
    // SceneRegistry::RegisterSupplyBase (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up: reads its values from its settings (virtual so tests can record the call).
    virtual void RefreshFromAsset();
    // Frame step, run by the scene registry while the mission runs and the base is active.
    virtual void Tick();
};

}  // namespace game
