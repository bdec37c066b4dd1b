// PatrolRoute: an ordered array of waypoints (PatrolWaypoint, trigger volumes in the scene) that
// one unit walks: bound to the route (Assign), it heads for the current waypoint and, on reaching
// it, is sent on to the next, round and round (loop) or once through. Binding a second unit
// replaces the first, whose arrivals are then ignored. The unit's trigger relay module, the unit
// spawner and a PatrolAssigner bind units; the world snapshot keeps (id, index of current).
//
//     route.Assign(unit, true);   // placed at a random waypoint with randomStart, and sent on
#pragma once

#include <vector>

#include "mission/registered_parts.h"
#include "platform/io/record.h"

#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_body.h"

namespace game {

class UnitController;
class PatrolRoute;

// PatrolWaypoint: one point of a route, a trigger volume on its object. A unit entering it has
// reached it; the route decides whether that counts.
class PatrolWaypoint : public engine::Behaviour {
public:
    engine::Ref<PatrolRoute> route;  // filled in by the route

    void SetRoute(PatrolRoute* value) { route = value; }
    // The route's OnWaypointReached with the unit and this waypoint.
    void Reached(UnitController& unit);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

class PatrolRoute : public RegisteredPatrolRoute, public SceneRegistrant {
public:
    int id = 0;
    bool randomStart = false;
    SpeedMode speedMode = SpeedMode::Normal;
    bool loop = true;
    std::vector<engine::Ref<PatrolWaypoint>> waypoints;  // scene; must not be empty
    engine::Ref<UnitController> unit;
    engine::Ref<PatrolWaypoint> current;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("randomStart", randomStart);
        v("speedMode", speedMode);
        v("loop", loop);
        v("waypoints", waypoints);
    }

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    // Kept for the scene-object id protocol; nothing to do for a route.
    void RefreshId() {}
    // The position of current in waypoints; -1 when there is none.
    int CurrentIndex() const;
    PatrolRouteRecord SaveState() const { return {id, CurrentIndex()}; }
    // current = waypoints[index] when the index is in range, else none. The unit is not sent.
    void RestoreState(const PatrolRouteRecord& record);
    // SceneRegistry::RegisterPatrolRoute (this).
    void RegisterWith(SceneRegistry* registry) override;

    // Binds the unit: current is the first waypoint. With randomStart the unit is placed at a
    // random waypoint (and, with start, sent on from it); otherwise, with start, it is sent to the
    // first. A route without waypoints logs an error and binds nothing.
    void Assign(UnitController& target, bool start);
    // An arrival of the bound unit at current moves it on; any other arrival is ignored.
    void OnWaypointReached(UnitController& target, PatrolWaypoint& waypoint);
    // Sends the unit towards current (UnitLeash::SendUnitTo at speedMode); nothing without one.
    void SendToCurrent(UnitController& target);
    // The end of a non-looping route at `waypoint` stops the unit there; otherwise current is the
    // waypoint after it (the first after the last) and the unit is sent to it.
    void AdvanceFrom(UnitController& target, PatrolWaypoint& waypoint);

private:
    int IndexOf(const PatrolWaypoint* waypoint) const;
};

// PatrolAssigner: binds a unit's trigger relay to a route when the scene starts (assignAtStart)
// or from a designer hook, unless cancelled before.
class UnitTriggerRelay;
class PatrolAssigner : public engine::Behaviour {
public:
    bool assignAtStart = false;
    engine::Ref<PatrolRoute> route;
    engine::Ref<UnitTriggerRelay> relay;
    bool startMoving = false;
    bool cancelled = false;

    template <class V>
    void Fields(V& v) {
        v("assignAtStart", assignAtStart);
        v("route", route);
        v("relay", relay);
        v("startMoving", startMoving);
        v("cancelled", cancelled);
    }

    // Nothing when cancelled; with both set, the relay's route = route, then its Start
    // (startMoving).
    void AssignRoute();
    // Designer hook.
    void Cancel() { cancelled = true; }

protected:
    void Start() override;
};

}  // namespace game
