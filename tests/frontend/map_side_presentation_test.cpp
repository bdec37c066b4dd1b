// The route line and the small components that sit on the map: the distance label, the
// approach-side trigger and the helicopter no-landing zone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/approach_side_trigger.h"
#include "frontend/heli_no_landing_zone.h"
#include "frontend/map_point_arrival_watcher.h"
#include "frontend/route_line.h"
#include "frontend/token_distance_label.h"
#include "foundation/config_entity.h"
#include "mission/map_grid.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "units/heli_unit.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"

namespace game {
namespace {

class RouteLineTest : public ::testing::Test {
protected:
    // Body, renderer and line share one object, while the unit is on another that the body points
    // to. The body gets its unit before the first step, in which the line hands itself to the
    // body.
    RouteLineTest() {
        body.unit = &unit;
        engine.Step();
    }
    engine::Engine engine;
    UnitController& unit = engine::GameObject::Create("Alpha").AddComponent<UnitController>();
    engine::GameObject& bodyObject = engine::GameObject::Create("Alpha body");
    engine::LineRenderer& renderer = bodyObject.AddComponent<engine::LineRenderer>();
    UnitBody& body = bodyObject.AddComponent<UnitBody>();
    RouteLine& line = bodyObject.AddComponent<RouteLine>();
    const std::vector<engine::Vector3> route{{0, 0, 0}, {1, 0, 1}};
};

TEST_F(RouteLineTest, HandsItselfToTheBodyAndDrawsTheRouteItIsGiven) {
    EXPECT_EQ(body.GetRouteLine(), &line);
    line.SetTarget(route);
    EXPECT_EQ(renderer.positions, route);
    // Clear empties the renderer only. The line holds its own points, which it can draw from again
    // later.
    line.Clear();
    EXPECT_EQ(renderer.positionCount(), 0);
    ASSERT_TRUE(line.GetTarget());
    EXPECT_EQ(*line.GetTarget(), route) << "clearing keeps the stored points";
}

// Every call passes a different route, so the renderer's points tell which call last drew. The
// first route stays in it through both calls made while the unit is out of play, and the call
// after the unit's return enables the renderer and replaces the points.
TEST_F(RouteLineTest, AUnitOutOfPlayHidesItsLineWhichShowsAgainWithTheNextRoute) {
    line.SetTarget(route);
    unit.SetOutOfPlay(true);
    line.SetTarget({{5, 0, 5}, {6, 0, 6}});
    EXPECT_FALSE(renderer.enabled());
    EXPECT_EQ(renderer.positions, route) << "hidden with its old points";
    line.SetTarget({{7, 0, 7}, {8, 0, 8}});
    EXPECT_FALSE(renderer.enabled()) << "stays hidden while out of play";
    unit.SetOutOfPlay(false);
    line.SetTarget({{1, 0, 2}, {3, 0, 4}});
    EXPECT_TRUE(renderer.enabled());
    EXPECT_EQ(renderer.positions, (std::vector<engine::Vector3>{{1, 0, 2}, {3, 0, 4}}));
}

// Nothing is selected, so the toggle alone decides. SetTarget keeps the route even while the line
// is hidden, and the step after the toggle goes on draws it without a second SetTarget.
TEST_F(RouteLineTest, WithTheShowAllToggleOffOnlyTheSelectedUnitsRouteShows) {
    line.showAllEntry = std::make_shared<ConfigEntity>();
    line.showAllEntry->currentBool = false;
    line.SetTarget(route);
    EXPECT_FALSE(renderer.enabled()) << "no unit is selected";
    line.showAllEntry->currentBool = true;
    engine.Step();
    EXPECT_TRUE(renderer.enabled());
    EXPECT_EQ(renderer.positions, route);
}

TEST(TokenDistanceLabel, MapUnitsRoundedHalvesToEvenWithTheSuffix) {
    EXPECT_EQ(TokenDistanceLabel::Format(0.35f, 1.0f / 10000.0f), "3500 m");
    EXPECT_EQ(TokenDistanceLabel::Format(2.5f, 1.0f), "2 m");
    EXPECT_EQ(TokenDistanceLabel::Format(3.5f, 1.0f), "4 m");
    EXPECT_EQ(TokenDistanceLabel::Format(0.0f, 1.0f), "0 m");
}

// Each case begins out of range at (100, 0, 100), because an event needs an entry. The first Check
// sees the object outside, the second raises the quarter, and the third, still in range, must add
// nothing. The letters are gathered in one string, so a repeated or wrong event spoils the
// comparison.
TEST(ApproachSideTrigger, RaisesTheQuarterOnceEachTimeTheWatchedObjectComesIntoRange) {
    engine::Engine engine;
    engine::LogCapture log;  // no map grid: the fallback scale, with its warning
    auto& trigger = engine::GameObject::Create("Bridge").AddComponent<ApproachSideTrigger>();
    engine::Transform& watched = engine::GameObject::Create("Scouts").transform();
    std::string raised;
    trigger.entries.resize(1);
    ApproachSideEntry& e = trigger.entries[0];
    e.watched = &watched;
    e.eventA.AddListener([&] { raised += "A"; });
    e.eventB.AddListener([&] { raised += "B"; });
    e.eventC.AddListener([&] { raised += "C"; });
    e.eventD.AddListener([&] { raised += "D"; });
    // Taken from the same scale and range as the trigger's, so the cases lie exactly on the limit
    // whatever the fallback scale is.
    const float reach = MapGrid::GetMapScale() * trigger.range;
    struct Case {
        engine::Vector3 watchedAt;  // the trigger stands at the origin
        const char* event;
    };
    // Seen from the watched object the trigger lies: +z (bearing 0), +x (90), -x (-90), -z (180).
    for (const Case c : {Case{{0, 0, -reach}, "A"}, Case{{-reach, 0, 0}, "C"}, Case{{reach, 0, 0}, "D"},
                         Case{{0, 0, reach}, "B"}}) {
        raised.clear();
        watched.SetPosition({100, 0, 100});
        trigger.Check();
        watched.SetPosition(c.watchedAt);  // exactly at the range: in range
        trigger.Check();
        trigger.Check();
        EXPECT_EQ(raised, c.event) << "once per entry into range";
    }
}

class HeliNoLandingZoneTest : public ::testing::Test {
protected:
    // Makes both handlers public, so the test can call them directly and needs no physics step.
    struct Zone : HeliNoLandingZone {
        using HeliNoLandingZone::OnTriggerEnter;
        using HeliNoLandingZone::OnTriggerExit;
    };
    // All members exist by the time this body runs, so the unit can point to the heli declared
    // after it.
    HeliNoLandingZoneTest() { unit.helicopter = &heli; }
    engine::Engine engine;
    Zone& zone = engine::GameObject::Create("Zone").AddComponent<Zone>();
    engine::GameObject& heliObject = engine::GameObject::Create("Heli");
    UnitController& unit = heliObject.AddComponent<UnitController>();
    HeliUnit& heli = heliObject.AddComponent<HeliUnit>();
    engine::SphereCollider& collider = heliObject.AddComponent<engine::SphereCollider>();
};

// The four cases cover every pairing of the flag on entry and on leaving. In the third the flag is
// cleared while the helicopter is inside, and leaving must still lift the block.
TEST_F(HeliNoLandingZoneTest, BlocksOnEnterWhileSetAndAlwaysReleasesOnLeave) {
    struct Case {
        bool flagAtEnter;
        bool flagAtLeave;
        bool blockedInside;
    };
    for (const Case c : {Case{true, true, true}, Case{false, false, false}, Case{true, false, true},
                         Case{false, true, false}}) {
        zone.blockLanding = c.flagAtEnter;
        zone.OnTriggerEnter(collider);
        EXPECT_EQ(heli.IsLandingBlocked(), c.blockedInside) << c.flagAtEnter << c.flagAtLeave;
        zone.blockLanding = c.flagAtLeave;
        zone.OnTriggerExit(collider);
        EXPECT_FALSE(heli.IsLandingBlocked()) << "no helicopter stays unable to land";
    }
    engine::GameObject& crate = engine::GameObject::Create("Crate");
    zone.blockLanding = true;
    zone.OnTriggerEnter(crate.AddComponent<engine::SphereCollider>());  // no unit: nothing
    // The HeliUnit component is still on the same object, so an unblocked heli shows that the zone
    // goes by the unit's own field.
    unit.helicopter = nullptr;
    zone.OnTriggerEnter(collider);
    EXPECT_FALSE(heli.IsLandingBlocked()) << "a unit without a helicopter module";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Unit and marker start together at (1, 0, 1), away from the point. Moving just the unit there
// gives the near state, and moving the marker there later gives the reached state. Each check is
// repeated, and its message must still be logged once.
TEST(MapPointArrivalWatcher, RaisesNearOnceWithoutTheMarkerThenReachedOnceTheMarkerIsOnThePoint) {
    engine::Engine engine;
    engine::LogCapture log;  // no map grid and no registry: the fallback scale, the point at the origin
    engine::GameObject& alpha = engine::GameObject::Create("Alpha");
    auto& unit = alpha.AddComponent<UnitController>();
    auto& target = alpha.AddComponent<MapPointArrivalTarget>();
    engine::GameObject& marker = engine::GameObject::Create("Marker");
    unit.destinationMarker = &marker;
    alpha.transform().SetPosition({1, 0, 1});
    marker.transform().SetPosition({1, 0, 1});
    auto& watcher = engine::GameObject::Create("Watcher").AddComponent<MapPointArrivalWatcher>();
    engine.Step();
    // The test never assigned a target; the watcher found it during the step.
    ASSERT_EQ(watcher.watched.get(), &target);
    EXPECT_FALSE(watcher.nearWithoutMarker);
    alpha.transform().SetPosition({0.001f, 0, 0});
    target.onPositionCheck.Invoke();
    EXPECT_TRUE(watcher.nearWithoutMarker);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, {"near"}), 1);
    target.onPositionCheck.Invoke();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, {"near"}), 1) << "once";
    // The unit is at the point by now, but the marker still lies at (1, 0, 1), so the marker check
    // must not report it as reached.
    target.onMarkerCheck.Invoke();
    EXPECT_FALSE(watcher.markerReached);
    marker.transform().SetPosition({0, 0, 0});
    target.onMarkerCheck.Invoke();
    target.onMarkerCheck.Invoke();
    EXPECT_TRUE(watcher.markerReached);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, {"marker is on"}), 1);
}

// The order counts here: the first watcher starts while no target exists, and only then is Alpha
// created with disableWatcher set. The second watcher has a target to find and is switched off by
// that flag.
TEST(MapPointArrivalWatcher, ATargetThatDisablesTheWatcherOrNoTargetSwitchesItOff) {
    engine::Engine engine;
    engine::LogCapture log;
    auto& lonely = engine::GameObject::Create("Watcher").AddComponent<MapPointArrivalWatcher>();
    engine.Step();
    EXPECT_FALSE(lonely.enabled());
    engine::GameObject::Create("Alpha").AddComponent<MapPointArrivalTarget>().disableWatcher = true;
    auto& watcher = engine::GameObject::Create("Watcher 2").AddComponent<MapPointArrivalWatcher>();
    engine.Step();
    EXPECT_FALSE(watcher.enabled());
}

}  // namespace
}  // namespace game
