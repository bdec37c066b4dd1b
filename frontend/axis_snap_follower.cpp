/*
 * Counts scaled frame time down and checks the unit's alignment each time it runs out. Start must
 * find the unit first, as Advance does nothing without one.
 */
#include "frontend/axis_snap_follower.h"

#include <cmath>

#include "foundation/mission_clock.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "units/unit_controller.h"
#include "units/unit_leash.h"

namespace game {

void AxisSnapFollower::Start() { unit = GetComponent<UnitController>(); }

void AxisSnapFollower::Update() {
    Advance(engine::Time::deltaTime() * static_cast<float>(MissionClock::GetSpeed()));
}

void AxisSnapFollower::Advance(float gameSeconds) {
    if (!unit) return;
    // With an interval of 15 and a clock speed of 3, checks come about 5 real seconds apart; at
    // speed 0 the countdown stands still.
    if (countdown <= 0.0f) {
        Check();
        countdown = interval;
    }
    countdown -= gameSeconds;
}

void AxisSnapFollower::Check() {
    const engine::Transform* t = target.get();
    UnitController* u = unit.get();
    if (!t || !u) return;
    const engine::Vector3 own = transform().position();
    const engine::Vector3 goal = t->position();
    // The other two coordinates stay the unit's own.
    if (mode == 0 && std::fabs(goal.x - own.x) > threshold) UnitLeash::Teleport(u, true, goal.x, own.y, own.z);
    if (mode == 1 && std::fabs(goal.z - own.z) > threshold) UnitLeash::Teleport(u, true, own.x, own.y, goal.z);
}

}  // namespace game
