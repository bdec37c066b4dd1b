// Ambient behaviours: walkers on the ground, cables, the self-destroy timer and the rotator.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/cables.h"
#include "frontend/ground_walkers.h"
#include "frontend/self_destroy.h"
#include "platform/anim/bezier_path.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"

namespace game {
namespace {

// The collider's top face lies at centre.y + size.y / 2: a centre at -0.5 with height 1 gives
// ground at y 0. The scene owns the box, so the returned reference is good only as long as the
// object. Each test makes its Engine before calling this.
engine::BoxCollider& Ground(engine::Vector3 centre, engine::Vector3 size) {
    engine::GameObject& go = engine::GameObject::Create("Ground");
    go.transform().SetPosition(centre);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}

TEST(BestGroundHit, TheHighestHitBelowAMetreUpWinsAndAGapGivesNone) {
    engine::Engine engine;
    Ground({0, -0.5f, 0}, {10, 1, 10});     // top at 0
    Ground({2, 0.0f, 0}, {1, 0.4f, 1});     // a crate, top at 0.2
    // At the origin only the floor lies below, as the crate covers x 1.5 to 2.5.
    const auto flat = BestGroundHit({0, 0, 0});
    ASSERT_TRUE(flat);
    EXPECT_NEAR(flat->y, 0.0f, 1e-5f);
    // At x 2 the floor (top 0) and the crate (top 0.2) are both below the point, so the result
    // shows that the higher one is taken, whatever the order of the hits.
    const auto crate = BestGroundHit({2, 0, 0});
    ASSERT_TRUE(crate);
    EXPECT_NEAR(crate->y, 0.2f, 1e-5f);
    EXPECT_FALSE(BestGroundHit({50, 0, 0}));
}

// Member order matters: the engine is built first, because the initialisers of list and walker
// create game objects, and it is destroyed last. The constructor body runs after all of them, so
// it can already link the walker to the list.
class RouteWalkerTest : public ::testing::Test {
protected:
    RouteWalkerTest() {
        Ground({0, -0.5f, 0}, {100, 1, 100});
        walker.route = &list;
    }
    // The waypoint becomes a child of the list's object. Tests call list.Refresh() after adding
    // waypoints and before the route is built from them.
    RouteWaypoint& Waypoint(engine::Vector3 at, float wait, float length, engine::Vector3 direction) {
        engine::GameObject& go = engine::GameObject::Create("Waypoint", &list.gameObject());
        go.transform().SetPosition(at);
        auto& w = go.AddComponent<RouteWaypoint>();
        w.waitTime = wait;
        w.walkLength = length;
        w.walkDirection = direction;
        return w;
    }
    engine::Engine engine;
    RouteWaypointList& list = engine::GameObject::Create("Route").AddComponent<RouteWaypointList>();
    RouteWalker& walker = engine::GameObject::Create("Walker").AddComponent<RouteWalker>();
};

// At factor 2 the segments are a wait from 0 to 2 s, a walk of 4 units from 2 to 4 s and a walk of
// 3 units from 4 to 5.5 s. The middle waypoint has neither wait nor length and so adds no segment.
TEST_F(RouteWalkerTest, SegmentsOfWaitsAndWalksAtTheSpeedFactorAndTimesFoldIntoTheRoute) {
    Waypoint({0, 0, 0}, 2, 4, {1, 0, 0});
    Waypoint({4, 0, 0}, 0, 0, {0, 0, 1});  // walk length 0: nothing to walk, no division by zero
    Waypoint({4, 0, 0}, 0, 3, {0, 0, 1});
    walker.speedFactor = 2;
    list.Refresh();
    walker.BuildRoute();
    ASSERT_EQ(walker.segments.size(), 3u);
    EXPECT_TRUE(walker.segments[0].wait);
    EXPECT_FLOAT_EQ(walker.segments[1].end, 4.0f) << "4 units at factor 2 take 2 s";
    EXPECT_FLOAT_EQ(walker.routeLength, 5.5f);

    walker.SetTime(2.0f, 1.0f);
    EXPECT_EQ(walker.segmentDirection, engine::Vector3::zero()) << "a segment's end belongs to it: still waiting";
    // One second into the first walk at factor 2: x = 0 + 1 * 2.
    walker.SetTime(3.0f, 1.0f);
    EXPECT_NEAR(walker.transform().position().x, 2.0f, 1e-5f);
    // 14 s less two routes of 5.5 s leaves 3 s.
    walker.SetTime(5.5f + 5.5f + 3.0f, 1.0f);
    EXPECT_FLOAT_EQ(walker.routeTime, 3.0f) << "folded past the end";
    // A plain remainder of 11 by 5.5 would be 0 and throw the walker back to the start. Here it
    // stands at the end of the last walk, z = 1.5 s * 2.
    walker.SetTime(11.0f, 1.0f);
    EXPECT_FLOAT_EQ(walker.routeTime, 5.5f) << "a whole number of routes is the route's end";
    EXPECT_NEAR(walker.transform().position().z, 3.0f, 1e-5f);
}

// With a length of 0 there is nothing to fold the time by, and the walker must not jump to the
// waypoint at {5, 0, 5} either.
TEST_F(RouteWalkerTest, ARouteOfLengthZeroKeepsTheWalkerInPlace) {
    walker.transform().SetPosition({1, 0, 1});
    Waypoint({5, 0, 5}, 0, 0, {1, 0, 0});
    list.Refresh();
    engine.Step(30);
    EXPECT_FLOAT_EQ(walker.routeLength, 0.0f);
    EXPECT_EQ(walker.transform().position(), (engine::Vector3{1, 0, 1}));
    EXPECT_GT(walker.routeTime, 0.0f) << "the time grows unfolded";
}

// Five points sit at fractions 0, 0.25, 0.5, 0.75 and 1 of the span, each lowered by sag * sin(pi
// * fraction). With sag 0.5 that is 0 at the ends, 0.5 in the middle and about 0.354 at a quarter.
TEST(HangingCable, SagsAlongGravityBetweenFixedEnds) {
    engine::Engine engine;
    engine::GameObject& far = engine::GameObject::Create("Pole");
    far.transform().SetPosition({4, 0, 0});
    engine::GameObject& go = engine::GameObject::Create("Cable");
    go.AddComponent<engine::LineRenderer>();
    auto& cable = go.AddComponent<HangingCable>();
    cable.farEnd = &far.transform();
    cable.sag = 0.5f;
    engine.Step();
    const auto& line = *go.GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line.positionCount(), 5);
    EXPECT_EQ(line.positions.front(), engine::Vector3::zero());
    EXPECT_NEAR(line.positions.back().x, 4.0f, 1e-5f);
    EXPECT_NEAR(line.positions.back().y, 0.0f, 1e-5f);
    EXPECT_NEAR(line.positions[2].x, 2.0f, 1e-5f);
    EXPECT_NEAR(line.positions[2].y, -0.5f, 1e-5f) << "the middle droops by the sag";
    EXPECT_NEAR(line.positions[1].y, -0.5f * std::sin(0.25f * 3.14159265f), 1e-5f);
}

TEST(SwayingCable, TwoPointsAreAStraightLineAndNoFarEndIsAnError) {
    engine::Engine engine;
    engine::GameObject& far = engine::GameObject::Create("Pole");
    far.transform().SetPosition({0, 0, 3});
    engine::GameObject& go = engine::GameObject::Create("Cable");
    auto& line = go.AddComponent<engine::LineRenderer>();
    auto& cable = go.AddComponent<SwayingCable>();
    cable.farEnd = &far.transform();
    // Two points are just the ends, so no inner point is left that could swing away from the line.
    cable.pointCount = 2;
    engine.Step(10);
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.positions[0], engine::Vector3::zero());
    EXPECT_NEAR(line.positions[1].z, 3.0f, 1e-5f);
    cable.farEnd = nullptr;
    // The capture starts after the ten good frames, so the count covers only the one direct Step
    // without a far end.
    engine::LogCapture log;
    cable.Step(0.1f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"Cable"}), 1);
    EXPECT_NEAR(line.positions[1].z, 3.0f, 1e-5f) << "the last span stays";
}

// At 60 frames a second the delay of 0.5 s is 30 frames. Ten run before the pause and 25 after it,
// 35 in all; if the 120 paused frames counted, the object would be gone by the first check.
TEST(SelfDestroyTimer, WaitsItsDelayOfEngineTimeAndAPauseHoldsIt) {
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::Create("Flash");
    go.AddComponent<SelfDestroyTimer>().delay = 0.5f;
    // The Ref turns false once the object is destroyed, where the plain reference go would dangle.
    const engine::Ref<engine::GameObject> ref(go);
    engine.Step(10);
    engine::Time::SetTimeScale(0.0f);
    engine.Step(120);
    EXPECT_TRUE(ref);
    engine::Time::SetTimeScale(1.0f);
    engine.Step(25);
    EXPECT_FALSE(ref);
}

TEST(Rotator, TurnsBySpeedDegreesPerSecondAboutItsAxisAndComplainsAboutTwo) {
    engine::Engine engine;
    auto& r = engine::GameObject::Create("Fan").AddComponent<Rotator>();
    r.speed = 90;
    r.aboutY = true;
    engine::LogCapture log;
    r.Step(0.5f);
    EXPECT_NEAR(r.transform().rotation().yaw(), 45.0f, 1e-3f);
    EXPECT_TRUE(log.entries().empty());
    r.aboutX = true;
    r.aboutZ = true;
    // A step of 0 s turns nothing, so only the complaints are tested: XY, XZ and YZ make three
    // errors and all three axes together a fourth.
    r.Step(0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4) << "three pairs and one line for all three";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The road runs straight along x, so the distance travelled equals x. The truck starts 5 units
// above the road and 0.5 beside it, yet enters at distance 1, and its first frame adds 1/60.
TEST(GroundPathFollower, RidesThePathOnTheGroundFacingAlongItAndWaitsOverAGap) {
    engine::Engine engine;
    Ground({2, -0.5f, 0}, {4, 1, 2});  // ground under x 0..4 only
    auto& road = engine::GameObject::Create("Road").AddComponent<engine::BezierPath>();
    road.points = {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {8, 0, 0}};
    auto& truck = engine::GameObject::Create("Truck").AddComponent<GroundPathFollower>();
    truck.transform().SetPosition({1, 5, 0.5f});
    truck.path = &road;
    truck.endOfPath = engine::EndOfPathInstruction::Stop;
    truck.speed = 1;
    engine.Step();
    EXPECT_NEAR(truck.distanceTravelled, 1.0f + 1.0f / 60.0f, 0.02f) << "it starts at the closest point";
    EXPECT_NEAR(truck.transform().position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(truck.transform().rotation().yaw(), 90.0f, 0.5f);
    truck.Step(2.5f);  // to x 3.5: still over ground
    EXPECT_NEAR(truck.transform().position().x, 3.5f, 0.05f);
    // The distance would now be about 4.52, past the ground's edge at x 4, so the position from
    // the previous step is kept.
    truck.Step(1.0f);  // x 4.5: no ground below
    EXPECT_NEAR(truck.transform().position().x, 3.5f, 0.05f) << "it stays until ground is found again";
}

}  // namespace
}  // namespace game
