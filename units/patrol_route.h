// PatrolRoute: waypoints a unit walks along. So far only its registration with the scene
// registry.
#pragma once

#include "platform/io/record.h"

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

// A route's saved state: id, the index of its current waypoint (-1 when there is none).
struct PatrolRouteRecord {
    int id = 0;
    int index = -1;
    ENGINE_RECORD(PatrolRouteRecord, id, index)
    friend bool operator==(const PatrolRouteRecord&, const PatrolRouteRecord&) = default;
};

class PatrolRoute : public engine::Behaviour, public SceneRegistrant {
public:
    int id = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
    }

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    // The waypoints come with the routes; until then no waypoint is current.
    PatrolRouteRecord SaveState() const { return {id, -1}; }
    void RestoreState(const PatrolRouteRecord&) {}
    // SceneRegistry::RegisterPatrolRoute (this).
    void RegisterWith(SceneRegistry* registry) override;
};

}  // namespace game
