/*
 * Walks one unit along an ordered list of waypoints and can hook a route to a unit's relay at
 * scene start. A waypoint's trigger passes the arriving unit to its route, which checks it against
 * the bound unit and the current waypoint, picks the next one and sends the unit there through
 * UnitLeash; the next arrival repeats this. Assign must come first: it gives the waypoints their
 * route and sets the unit that the arrival test compares.
 */
#include "units/patrol_route.h"

#include <fmt/format.h>

#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "units/unit_controller.h"
#include "units/unit_leash.h"
#include "units/unit_trigger_relay.h"

namespace game {

void PatrolWaypoint::Reached(UnitController& unit) {
    if (route) route->OnWaypointReached(unit, *this);
}

void PatrolWaypoint::OnTriggerEnter(engine::Collider& other) {
    if (UnitController* unit = other.gameObject().GetComponent<UnitController>()) Reached(*unit);
}

void PatrolRoute::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("PatrolRoute");
    registry->RegisterPatrolRoute(*this);
}

int PatrolRoute::IndexOf(const PatrolWaypoint* waypoint) const {
    if (!waypoint) return -1;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (waypoints[i].get() == waypoint) return static_cast<int>(i);
    }
    return -1;
}

int PatrolRoute::CurrentIndex() const { return IndexOf(current.get()); }

void PatrolRoute::RestoreState(const PatrolRouteRecord& record) {
    // SaveState writes -1 when there is no current waypoint. That value, like an index beyond the
    // end of the list, clears current instead of reading outside the vector.
    if (record.index >= 0 && record.index < static_cast<int>(waypoints.size())) {
        current = waypoints[static_cast<std::size_t>(record.index)];
    } else {
        current = nullptr;
    }
}

void PatrolRoute::Assign(UnitController& target, bool start) {
    // Until this loop has run, Reached drops the arrivals of a waypoint that has no route. A
    // waypoint shared by two routes reports to the one assigned last.
    for (auto& w : waypoints) {
        if (w) w->SetRoute(this);
    }
    unit = &target;
    if (waypoints.empty()) {
        engine::Debug::LogError(fmt::format("PatrolRoute {}: no waypoints; {} is not sent anywhere", gameObject().name(),
                                            target.gameObject().name()));
        return;
    }
    current = waypoints.front();
    if (randomStart) {
        const int index = engine::Random::Range(0, static_cast<int>(waypoints.size()));
        PatrolWaypoint* w = waypoints[static_cast<std::size_t>(index)].get();
        if (!w) return;
        const engine::Vector3 p = w->transform().position();
        if (target.logDetails) {
            engine::Debug::Log(fmt::format("PatrolRoute {}: {} starts at waypoint {} ({:.3f}, {:.3f}, {:.3f})",
                                           gameObject().name(), target.gameObject().name(), index, p.x, p.y, p.z));
        }
        target.SetPosition(p.x, p.y, p.z);
        if (target.logDetails) {
            const engine::Vector3 q = target.Position();
            engine::Debug::Log(fmt::format("PatrolRoute {}: {} now at ({:.3f}, {:.3f}, {:.3f})", gameObject().name(),
                                           target.gameObject().name(), q.x, q.y, q.z));
        }
        // AdvanceFrom replaces the current set above: a unit placed at index 2 of 5 heads for
        // index 3. Without start, current stays the first waypoint wherever the unit was placed.
        if (start) AdvanceFrom(target, *w);
        return;
    }
    if (start) SendToCurrent(target);
}

void PatrolRoute::OnWaypointReached(UnitController& target, PatrolWaypoint& waypoint) {
    // Both must match, so the bound unit crossing some other waypoint on its way does not skip
    // ahead.
    if (unit.get() == &target && current.get() == &waypoint) AdvanceFrom(target, waypoint);
}

void PatrolRoute::SendToCurrent(UnitController& target) {
    if (!current) return;
    const engine::Vector3 p = current->transform().position();
    UnitLeash::SendUnitTo(&target, speedMode, p.x, p.y, p.z);
}

void PatrolRoute::AdvanceFrom(UnitController& target, PatrolWaypoint& waypoint) {
    const int at = IndexOf(&waypoint);
    if (at < 0) return;
    const int n = static_cast<int>(waypoints.size());
    // The end is judged on the waypoint the unit stands at: after a random start at the last
    // waypoint a non-looping route is already finished.
    if (!loop && at + 1 >= n) return;
    // The remainder wraps a looping route: with 4 waypoints, index 3 gives (3 + 1) % 4 = 0.
    current = waypoints[static_cast<std::size_t>((at + 1) % n)];
    SendToCurrent(target);
}

void PatrolAssigner::Start() {
    if (assignAtStart) AssignRoute();
}

void PatrolAssigner::AssignRoute() {
    // Tested at the call itself, so Cancel blocks a designer's later call as well as the one from
    // Start.
    if (cancelled) return;
    if (!relay || !route) return;
    relay->route = route;
    relay->Start(startMoving);
}

}  // namespace game
