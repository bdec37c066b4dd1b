/*
 * Measures the distance to each watched object and raises an event when one crosses into range,
 * with inRange remembering the last result for each entry.
 */
#include "frontend/approach_side_trigger.h"

#include <fmt/format.h>

#include "mission/map_grid.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "units/unit_controller.h"

namespace game {

void ApproachSideTrigger::Check() {
    const engine::Vector3 here = transform().position();
    // The range is in map units: at a map scale of 0.01, 3000 becomes a reach of 30.
    const float reach = MapGrid::GetMapScale() * range;
    for (ApproachSideEntry& e : entries) {
        const engine::Transform* watched = e.watched.get();
        if (!watched) continue;
        const float d = engine::Vector3::Distance(here, watched->position());
        if (d > reach) {
            e.inRange = false;
            continue;
        }
        if (e.inRange) continue;
        // Set before the event, so a handler that runs Check again does not raise it twice.
        e.inRange = true;
        const int q = UnitController::GetQuarterOfPoint(*watched, here.x, here.y, here.z);
        engine::Debug::Log(fmt::format("{} came within range of {} (quarter {})", watched->gameObject().name(),
                                       gameObject().name(), q));
        // Quarter 3 is the right side and 2 the left, hence the order of the cases.
        switch (q) {
            case 0: e.eventA.Invoke(); break;
            case 1: e.eventB.Invoke(); break;
            case 3: e.eventC.Invoke(); break;
            case 2: e.eventD.Invoke(); break;
            default: break;
        }
    }
}

}  // namespace game
