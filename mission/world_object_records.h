// The saved states of the scene objects of later folders that the world snapshot holds: supply
// bases, patrol routes and mine fields. Declared here so that the snapshot (mission/) reads and
// writes them; their objects (units/) capture and restore them.
#pragma once

#include <vector>

#include "platform/io/record.h"

namespace game {

// A base's saved state: id, its enabled flag, the unit ids of its clients in list order.
struct SupplyBaseRecord {
    int id = 0;
    bool enabled = false;
    std::vector<int> clientIds;
    ENGINE_RECORD(SupplyBaseRecord, id, enabled, clientIds)
    friend bool operator==(const SupplyBaseRecord&, const SupplyBaseRecord&) = default;
};

// A route's saved state: id, the index of its current waypoint (-1 when there is none).
struct PatrolRouteRecord {
    int id = 0;
    int index = -1;
    ENGINE_RECORD(PatrolRouteRecord, id, index)
    friend bool operator==(const PatrolRouteRecord&, const PatrolRouteRecord&) = default;
};

// A mine field's saved state: id, armed flag, the field object's own active flag.
struct MineFieldRecord {
    int id = 0;
    bool armed = false;
    bool active = false;
    ENGINE_RECORD(MineFieldRecord, id, armed, active)
    friend bool operator==(const MineFieldRecord&, const MineFieldRecord&) = default;
};

}  // namespace game
