/*
 * Checks how a patrol route leads one bound unit along its waypoints. Assign binds the unit and
 * picks the current waypoint, and OnWaypointReached moves the route on when the right unit arrives
 * at the right place. The tests read two results: the route's current waypoint, and the unit's
 * marker, which shows where the unit was last sent. Arrivals are mostly reported by direct calls,
 * and one test lets the waypoint's trigger volume do it. Saving, the relay and the assigner are
 * checked against the same two results.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "tests/units/unit_rig.h"
#include "units/patrol_route.h"
#include "units/unit_trigger_relay.h"

namespace game {
namespace {

using engine::Vector3;
using testing::UnitParts;
using testing::UnitRig;

// Compares x and z within 1e-5 and leaves the height out.
void ExpectAt(const engine::GameObject& object, Vector3 at, const char* what) {
    const Vector3 p = object.transform().position();
    EXPECT_NEAR(p.x, at.x, 1e-5f) << what;
    EXPECT_NEAR(p.z, at.z, 1e-5f) << what;
}

// Three waypoints 0.3 apart along x; the unit waits near the first.
class Patrols : public ::testing::Test {
protected:
    // Waypoints become children of the route's object and enter the list in the order of points,
    // so W(i) and points[i] belong together. The boxes are 0.02 wide and 0.3 apart, so a unit can
    // be in one at a time.
    Patrols() {
        route = &routeObject.AddComponent<PatrolRoute>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& w = engine::GameObject::Create("Waypoint " + std::to_string(i), &routeObject);
            w.transform().SetPosition(points[i]);
            auto& box = w.AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = {0.02f, 0.02f, 0.02f};
            route->waypoints.emplace_back(&w.AddComponent<PatrolWaypoint>());
        }
    }
    // Does no range check: i must be 0 to 2, and the list entry must still point to a living
    // waypoint.
    PatrolWaypoint& W(int i) { return *route->waypoints[i]; }

    UnitRig rig;
    std::array<Vector3, 3> points{Vector3{1, 0, 1}, Vector3{1.3f, 0, 1}, Vector3{1.6f, 0, 1}};
    engine::GameObject& routeObject = engine::GameObject::Create("Route");
    PatrolRoute* route = nullptr;
    UnitParts unit = rig.MakeUnit("Patrol", {0.5f, 0, 0.5f});
};

TEST_F(Patrols, ALoopingRouteGoesRoundAndAnEndingOneStopsAtItsLast) {
    for (bool loop : {true, false}) {
        route->loop = loop;
        // Assigning the same unit again puts the route back to its first waypoint, so the second
        // pass does not depend on where the first one ended.
        route->Assign(*unit.unit, true);
        ExpectAt(*unit.marker, points[0], "sent to the first");
        EXPECT_EQ(unit.unit->GetMoving(), MoveState::Moving);
        for (int i = 0; i < 3; ++i) route->OnWaypointReached(*unit.unit, W(i));
        if (loop) {
            EXPECT_EQ(route->current.get(), &W(0)) << "after the last the first";
            ExpectAt(*unit.marker, points[0], "on to the first");
        } else {
            EXPECT_EQ(route->current.get(), &W(2)) << "finished";
            ExpectAt(*unit.marker, points[2], "the unit stays at the last");
        }
    }
}

TEST_F(Patrols, OnlyTheBoundUnitAtTheCurrentWaypointMovesOn) {
    UnitParts other = rig.MakeUnit("Other", {0.5f, 0, 0.6f});
    route->Assign(*unit.unit, true);
    route->OnWaypointReached(*unit.unit, W(1));
    EXPECT_EQ(route->current.get(), &W(0)) << "not the current waypoint";
    // The new binding replaces the old one and starts at W(0) again. An arrival needs both the
    // bound unit and the current waypoint to count.
    route->Assign(*other.unit, true);
    route->OnWaypointReached(*unit.unit, W(0));
    EXPECT_EQ(route->current.get(), &W(0)) << "the replaced unit's arrivals are ignored";
    route->OnWaypointReached(*other.unit, W(0));
    EXPECT_EQ(route->current.get(), &W(1));
}

TEST_F(Patrols, AUnitEnteringTheWaypointVolumeReachesIt) {
    unit.object->AddComponent<engine::SphereCollider>().radius = 0.002f;
    route->Assign(*unit.unit, true);
    // One frame passes with the unit outside the box before it is put at the centre, so there is a
    // real entry from outside. No test code calls OnWaypointReached here.
    rig.engine.Step();
    unit.unit->SetPosition(points[0].x, 0, points[0].z);
    rig.engine.Step(2);
    EXPECT_EQ(route->current.get(), &W(1));
    ExpectAt(*unit.marker, points[1], "sent on");
}

// The scripted pick 2.0 selects the last waypoint. The unit is placed there at once, and the
// waypoint after it in a loop is W(0). The marker tells the cases apart: it moves to points[0]
// when the unit is started on a looping route, and otherwise stays at points[2].
TEST_F(Patrols, ARandomStartPlacesTheUnitAndMovesOnOnlyWhenStarting) {
    const struct {
        const char* name;
        bool start, loop;
        PatrolWaypoint* current;
        Vector3 marker;
    } cases[] = {
        {"without start the unit waits there", false, true, &W(0), points[2]},
        {"with start it goes on to the first", true, true, &W(0), points[0]},
        // Judged at the waypoint it starts on: the route is already finished.
        {"a non-looping route ends at its last", true, false, &W(0), points[2]},
    };
    route->randomStart = true;
    for (const auto& c : cases) {
        route->loop = c.loop;
        // Moves the unit away again, so finding it at points[2] is the work of this pass.
        unit.unit->SetPosition(0.5f, 0, 0.5f);
        engine::ScriptedRandom pick({2.0f});
        route->Assign(*unit.unit, c.start);
        ExpectAt(*unit.object, points[2], c.name);
        EXPECT_EQ(route->current.get(), c.current) << c.name;
        ExpectAt(*unit.marker, c.marker, c.name);
    }
}

TEST_F(Patrols, TheSavedIndexRestoresTheCurrentWaypointOrNone) {
    route->id = 4;
    route->Assign(*unit.unit, true);
    route->OnWaypointReached(*unit.unit, W(0));
    // The record holds the route's id and the index of the current waypoint, here 1 after the
    // arrival at W(0).
    EXPECT_EQ(route->SaveState(), (PatrolRouteRecord{4, 1}));
    route->RestoreState({4, 2});
    EXPECT_EQ(route->current.get(), &W(2));
    // Covers the value saved for "none", the first index past the three waypoints and one far
    // beyond. Each leaves no current waypoint, which is saved as -1 again.
    for (int bad : {-1, 3, 99}) {
        route->RestoreState({4, bad});
        EXPECT_EQ(route->current.get(), nullptr) << bad;
        EXPECT_EQ(route->SaveState().index, -1);
    }
    route->OnWaypointReached(*unit.unit, W(2));
    EXPECT_EQ(route->current.get(), nullptr) << "no current waypoint: arrivals are ignored";
    // The marker still shows points[1] from the arrival at W(0): restoring index 2 changed the
    // current waypoint without sending the unit.
    ExpectAt(*unit.marker, points[1], "not sent");
}

TEST_F(Patrols, TheRelayAndTheAssignerBindAtStartUnlessCancelled) {
    auto relayView = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
    // Left unspawned so that the relay is on the object before Spawn.
    UnitParts linked = rig.MakeUnit("Linked", {0.5f, 0, 0.7f}, relayView, false);
    auto& relay = linked.object->AddComponent<UnitTriggerRelay>();
    relay.startOnAssign = false;
    linked.unit->Spawn();
    engine::GameObject& a = engine::GameObject::Create("Assigner");
    // The object stays inactive while the fields are filled in, so its start finds the route and
    // the relay set.
    a.SetActive(false);
    auto& assigner = a.AddComponent<PatrolAssigner>();
    assigner.assignAtStart = true;
    assigner.route = route;
    assigner.relay = &relay;
    assigner.startMoving = false;
    a.SetActive(true);
    rig.engine.Step();
    EXPECT_EQ(route->unit.get(), linked.unit);
    EXPECT_EQ(linked.unit->GetMoving(), MoveState::Stopped) << "bound, not started";
    // Binding with both start flags off leaves the unit waiting. Resume then sends it to the
    // waypoint the route already holds.
    relay.Resume();
    ExpectAt(*linked.marker, points[0], "resumed to the current waypoint");

    assigner.Cancel();
    // Clearing the unit first makes the check meaningful: a cancelled assigner must leave it null.
    route->unit = nullptr;
    assigner.AssignRoute();
    EXPECT_EQ(route->unit.get(), nullptr) << "cancelled";
}

TEST_F(Patrols, ARouteWithoutWaypointsLogsAndSendsNobody) {
    auto& empty = engine::GameObject::Create("Empty route").AddComponent<PatrolRoute>();
    empty.Assign(*unit.unit, true);
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Error, {"Empty route", "waypoints"}));
    EXPECT_EQ(unit.unit->GetMoving(), MoveState::Stopped);
    // Without a current waypoint there is nowhere to send the unit, so it stays stopped.
    empty.SendToCurrent(*unit.unit);
    EXPECT_EQ(unit.unit->GetMoving(), MoveState::Stopped);
}

}  // namespace
}  // namespace game
