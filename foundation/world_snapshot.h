// WorldSnapshot: the captured state of a mission scene inside a save record -- plain records of
// ids, numbers, flags and texts, never a reference to a scene object. SceneRegistry::CaptureWorld
// builds it from the registry's lists and SceneRegistry::RestoreWorld pushes it back into a
// freshly loaded scene, matching records to objects by id.
//
// So far it holds the kinds whose records exist: the objectives, the switchable objects and the
// goal zones, in their capture order. Tokens, unit statuses, the hub roster, the radio log,
// supply bases, random placements, patrol routes and mine fields join with their records.
//
// The snapshot and every record in it are plain data kept here in foundation/, the lowest folder
// that holds a save record by value (the profile's progress list, the game flow's record to
// continue), so that no header includes a later folder; the capture and restore code stays with
// the objects whose state it is.
#pragma once

#include <vector>

#include "foundation/goal_zone_record.h"
#include "foundation/objective_tracker_record.h"
#include "platform/io/record.h"

namespace game {

// The (id, on/off) pair of one switchable object.
struct SwitchableState {
    int id = 0;
    bool state = false;
    ENGINE_RECORD(SwitchableState, id, state)
    friend bool operator==(const SwitchableState&, const SwitchableState&) = default;
};

struct WorldSnapshot {
    ObjectiveTrackerRecord objectiveStates;
    std::vector<SwitchableState> switchableStates;
    std::vector<GoalZoneRecord> goalZoneStates;
    ENGINE_RECORD(WorldSnapshot, objectiveStates, switchableStates, goalZoneStates)
    friend bool operator==(const WorldSnapshot&, const WorldSnapshot&) = default;
};

}  // namespace game
