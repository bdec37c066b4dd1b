// The saved state of the mission's objectives: per end trigger its id, whether its object is
// active and whether it is armed. Captured by ObjectiveTracker::CaptureState into the world
// snapshot and pushed back by RestoreState.
#pragma once

#include <vector>

#include "platform/io/record.h"

namespace game {

struct ObjectiveState {
    int id = 0;
    bool active = false;
    bool armed = false;
    ENGINE_RECORD(ObjectiveState, id, active, armed)
    friend bool operator==(const ObjectiveState&, const ObjectiveState&) = default;
};

struct ObjectiveTrackerRecord {
    std::vector<ObjectiveState> states;
    ENGINE_RECORD(ObjectiveTrackerRecord, states)
    friend bool operator==(const ObjectiveTrackerRecord&, const ObjectiveTrackerRecord&) = default;
};

}  // namespace game
