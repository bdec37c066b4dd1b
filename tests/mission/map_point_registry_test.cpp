/*
 * Exercises the registry of numbered map points: lookups, the cursor, creating, moving and
 * removing points, and the placer that does this for a token. The registry is reached through
 * static calls that share one root and one cursor, and the fixture sets the root before a point
 * can start. Points are children of the root, so the order in which a test creates them is the
 * order the cursor walks. Number clashes are settled when the points start, on the first engine
 * step; until then a test sees the numbers it gave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "mission/map_grid.h"
#include "mission/map_point.h"
#include "mission/map_point_placer.h"
#include "mission/map_token.h"
#include "mission/map_point_registry.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;

// The registry takes a point's type as a plain int, hence the casts; the tests only need two types
// that differ.
constexpr int A = static_cast<int>(MapPointType::Hill);
constexpr int B = static_cast<int>(MapPointType::Bridge);

// A registry object with points as children; the registry is the root before the points start.
class MapPointTest : public ::testing::Test {
protected:
    MapPointTest() {
        RegisterGameTypes();
        GameObject::Create("Map").AddComponent<MapGrid>();  // default scale 1/10000
        GameObject& go = GameObject::Create("Points");
        registry = &go.AddComponent<MapPointRegistry>();
        MapPointRegistry::SetRoot(registry);
    }
    // The new child goes to the end of the root's list, and its index there is what the cursor
    // counts. Inactive points take up an index too.
    GameObject& Point(int type, int number, Vector3 p = {}, bool active = true) {
        GameObject& go = GameObject::Create("P", &registry->gameObject());
        go.transform().SetPosition(p);
        MapPoint& mp = go.AddComponent<MapPoint>();
        mp.type = static_cast<MapPointType>(type);
        mp.number = number;
        go.SetActive(active);
        return go;
    }
    // A child that takes up an index but holds no point, for checking that searches pass over it.
    GameObject& Plain(bool active = true) {
        GameObject& go = GameObject::Create("NoPoint", &registry->gameObject());
        go.SetActive(active);
        return go;
    }
    engine::Engine engine;
    MapPointRegistry* registry = nullptr;
};

TEST_F(MapPointTest, InactivePointsHoldNoNumberAndGiveNoPosition) {
    Point(A, 1, {1, 0, 1});
    Point(A, 2, {2, 0, 2}, false);
    // Number 2 is free because its point is inactive, although HasPoint below still finds that
    // point.
    EXPECT_EQ(MapPointRegistry::NextFreeNumber(A), MapPointKey(A, 2));
    EXPECT_FALSE(MapPointRegistry::GetPosition({A, 2}));  // no destination, not the world origin
    EXPECT_EQ(MapPointRegistry::GetPosition({A, 1}), (Vector3{1, 0, 1}));
    EXPECT_TRUE(MapPointRegistry::HasPoint({A, 2}));
    EXPECT_EQ(MapPointRegistry::NextFreeNumber(B), MapPointKey(B, 1));
}

TEST_F(MapPointTest, StartingPointsTakeAFreeNumberAndHighCollisionsKeepBoth) {
    GameObject& first = Point(A, 3);
    GameObject& second = Point(A, 3);
    Point(A, 4);
    GameObject& twelveA = Point(B, 12);
    GameObject& twelveB = Point(B, 12);
    LogCapture log;
    engine.Step();  // the points start in creation order
    // The first point starts while the second also has 3, so it is the one to move. It gets 5
    // although 1 and 2 are free.
    EXPECT_EQ(first.GetComponent<MapPoint>()->number, 5);  // 3 and 4 are held
    // By the time this one starts, the first has moved to 5, so nothing contests its 3.
    EXPECT_EQ(second.GetComponent<MapPoint>()->number, 3);
    EXPECT_EQ(twelveA.GetComponent<MapPoint>()->number, 12);
    EXPECT_EQ(twelveB.GetComponent<MapPoint>()->number, 12);
    // A further frame lets a delayed destruction show in the child count and a repeated warning
    // show in the log.
    engine.Step();
    EXPECT_EQ(registry->transform().childCount(), 5);  // nothing destroyed
    // One warning for each of the two points numbered 12, and none added by the second frame.
    EXPECT_EQ(log.Count(LogLevel::Warning, {"12"}), 2);
}

TEST_F(MapPointTest, CursorWrapsWhilePeekingDoesNotAndSkipsNonPoints) {
    Point(A, 1);          // 0
    Plain();              // 1: no MapPoint
    Point(B, 1, {}, false);  // 2: inactive
    Point(B, 2);          // 3
    Plain(false);         // 4
    EXPECT_EQ(MapPointRegistry::GetCursorKey(), MapPointKey(A, 1));
    // From 0 the search passes 1, which has no point, and 2, which is inactive.
    EXPECT_EQ(MapPointRegistry::SelectNextPoint(), MapPointKey(B, 2));
    EXPECT_EQ(MapPointRegistry::cursor, 3);
    // Only the inactive child 4 lies ahead, and peeking stops at the end.
    EXPECT_FALSE(MapPointRegistry::PeekNextPoint().found);
    EXPECT_EQ(MapPointRegistry::PeekPreviousPoint().key, MapPointKey(A, 1));
    EXPECT_EQ(MapPointRegistry::SelectNextPoint(), MapPointKey(A, 1));  // wraps past the tail
    // Going back from 0 the search comes round to 4, skips it and lands on 3.
    EXPECT_EQ(MapPointRegistry::SelectPreviousPoint(), MapPointKey(B, 2));  // wraps backwards
    EXPECT_EQ(MapPointRegistry::GetCurrentType(), B);
    EXPECT_TRUE(MapPointRegistry::SelectNumberInType(2));
    // Numbers are looked up within the type at the cursor, here B, which has no 7.
    EXPECT_FALSE(MapPointRegistry::SelectNumberInType(7));
    EXPECT_EQ(MapPointRegistry::CountActivePoints(), 3);  // the plain active child counts here
    // Puts the cursor by hand on a child without a MapPoint, which must read as no key and not as
    // a neighbour's.
    MapPointRegistry::cursor = 1;
    EXPECT_EQ(MapPointRegistry::GetCursorKey(), MapPointKey());
}

TEST_F(MapPointTest, CursorWithoutActivePointsOrRootReturnsNone) {
    Plain();
    Point(A, 1, {}, false);
    // No child qualifies, so the wrapping search has to end by itself and report none.
    EXPECT_EQ(MapPointRegistry::SelectNextPoint(), MapPointKey());
    EXPECT_EQ(MapPointRegistry::SelectPreviousPoint(), MapPointKey());
    MapPointRegistry::root = nullptr;
    MapPointRegistry::cursor = 0;
    EXPECT_EQ(MapPointRegistry::GetCursorKey(), MapPointKey());
    EXPECT_EQ(MapPointRegistry::SelectNextPoint(), MapPointKey());
}

TEST_F(MapPointTest, FirstOfTypePrefersNumberOne) {
    Point(B, 2);
    Point(B, 1);
    EXPECT_TRUE(MapPointRegistry::SelectFirstOfType(B));
    // Child 0 comes first but is number 2, so number 1 at child 1 wins. The failed search for A
    // below leaves the cursor there.
    EXPECT_EQ(MapPointRegistry::cursor, 1);
    EXPECT_FALSE(MapPointRegistry::SelectFirstOfType(A));
    EXPECT_EQ(MapPointRegistry::cursor, 1);
    engine::Engine fresh;
    // Point() adds its children under this field, so it must refer to the new engine's registry
    // before more points are made.
    MapPointTest::registry = &GameObject::Create("Points").AddComponent<MapPointRegistry>();
    MapPointRegistry::SetRoot(registry);
    Point(B, 2);
    Point(B, 5);
    EXPECT_TRUE(MapPointRegistry::SelectFirstOfType(B));
    // Without a number 1 the first of the type in child order is taken: number 2 at index 0.
    EXPECT_EQ(MapPointRegistry::cursor, 0);
}

TEST_F(MapPointTest, NearMeansWithinAHundredMapUnits) {
    Point(A, 1, {1, 0, 1});
    // A hundred map units at 1/10000 are 0.01 world units: 0.0099 away is near, 0.011 is not.
    EXPECT_TRUE(MapPointRegistry::HasPointNear(A, {1.0099f, 0, 1}));
    EXPECT_FALSE(MapPointRegistry::HasPointNear(A, {1.011f, 0, 1}));
    EXPECT_FALSE(MapPointRegistry::HasPointNear(B, {1, 0, 1}));
    // No type is given here; the point is 0.005 away and is found with its full key.
    EXPECT_EQ(MapPointRegistry::FindAnyPointNear({1, 0, 1.005f}), MapPointKey(A, 1));
    EXPECT_EQ(MapPointRegistry::FindAnyPointNear({2, 0, 2}), MapPointKey());
}

TEST_F(MapPointTest, CreateMoveRemoveAndThePlacer) {
    MapPoint* made = MapPointRegistry::CreatePoint({A, 2}, {1, 0, 2});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->gameObject().name(), "Hill 2");
    MapPointRegistry::MovePoint({A, 2}, {3, 0, 3});
    EXPECT_EQ(MapPointRegistry::GetPosition({A, 2}), (Vector3{3, 0, 3}));

    GameObject& placerObject = GameObject::Create("Placer");
    placerObject.transform().SetPosition({0.5f, 0, 0.5f});
    MapPointPlacer& placer = placerObject.AddComponent<MapPointPlacer>();
    placer.type = MapPointType::Hill;
    MapToken& token = GameObject::Create("Token").AddComponent<MapToken>();
    placer.PlacePoint(&token);
    // Hill 2 is taken and 1 is free, so the placer's point is Hill 1, set down at the placer's own
    // position.
    EXPECT_EQ(placer.number, 1);
    EXPECT_EQ(token.text, placer.LabelFor());
    EXPECT_FALSE(token.text.empty());
    EXPECT_EQ(MapPointRegistry::GetPosition({A, 1}), (Vector3{0.5f, 0, 0.5f}));
    placer.RemovePoint();
    // The removal is only checked after a step, which gives a delayed destruction time to finish.
    engine.Step();
    EXPECT_FALSE(MapPointRegistry::HasPoint({A, 1}));
    EXPECT_TRUE(MapPointRegistry::HasPoint({A, 2}));

    MapPointRegistry::root = nullptr;
    LogCapture log;
    EXPECT_EQ(MapPointRegistry::CreatePoint({A, 3}, {}), nullptr);
    // Emptied so that the label checked next must come from the second call and not from the
    // first.
    token.text.clear();
    placer.PlacePoint(&token);
    EXPECT_EQ(token.text, placer.LabelFor()) << "named even without a point";
    MapPointRegistry::RemovePoint({A, 2});
    MapPointRegistry::MovePoint({A, 2}, {});
    EXPECT_FALSE(MapPointRegistry::HasPoint({A, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error), 4) << "two creations without a root, a removal, a move";
    // Asking without a root is only a warning, while the calls that would change a point log
    // errors.
    EXPECT_EQ(log.Count(LogLevel::Warning, {"HasPoint"}), 1);
}

TEST_F(MapPointTest, RootIsClearedWhenItsSceneUnloads) {
    engine.RegisterSceneBuilder("next", [](engine::Scene&) {});
    // This unloads the scene that holds the registry; a static root that outlived it would refer
    // to a destroyed component.
    engine::SceneManager::LoadScene("next");
    EXPECT_FALSE(MapPointRegistry::root);
    EXPECT_FALSE(MapPointRegistry::GetPosition({A, 1}));
}

}  // namespace
}  // namespace game
