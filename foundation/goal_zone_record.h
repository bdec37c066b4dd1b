// GoalZoneRecord: the saved state of one goal zone in the world snapshot, matched to its zone by
// id when restored (GoalZone::CaptureState / RestoreState).
#pragma once

#include "platform/io/record.h"

namespace game {

struct GoalZoneRecord {
    int id = 0;
    bool active = false;  // the zone's object is active itself
    bool satisfied = false;
    bool disabled = false;
    bool completed = false;
    bool completedOnce = false;
    bool delayRunning = false;
    float delayTimer = 0.0f;
    float checkTimer = 0.0f;
    ENGINE_RECORD(GoalZoneRecord, id, active, satisfied, disabled, completed, completedOnce, delayRunning, delayTimer,
                  checkTimer)
    friend bool operator==(const GoalZoneRecord&, const GoalZoneRecord&) = default;
};

}  // namespace game
