#include <gtest/gtest.h>

#include <vector>

#include "frontend/map_point_list.h"
#include "frontend/route_line.h"
#include "frontend/spawn_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

TEST(SpawnCounter, NextCountsOnAndSetNeverMovesBackwards) {
    SpawnCounter::Set(40);
    EXPECT_EQ(SpawnCounter::Next(), 41);
    SpawnCounter::Set(12);  // an older restored id: the counter stays ahead of it
    EXPECT_EQ(SpawnCounter::Next(), 42);
    SpawnCounter::Set(100);
    EXPECT_EQ(SpawnCounter::Next(), 101);
}

TEST(MapPointList, CapitaliseFirstLowersTheRest) {
    EXPECT_EQ(MapPointList::CapitaliseFirst("bRIDGE 2"), "Bridge 2");
    EXPECT_EQ(MapPointList::CapitaliseFirst("öDLAND"), "Ödland");
}

TEST(RouteLine, KeepsItsTargetWhenTheDrawnLineIsCleared) {
    engine::Engine engine;
    RouteLine& line = engine::GameObject::Create("Route").AddComponent<RouteLine>();
    EXPECT_FALSE(line.GetTarget());
    line.SetTarget({{0, 0, 0}, {1, 0, 1}});
    line.Clear();
    EXPECT_TRUE(line.GetDrawnPoints().empty());
    ASSERT_TRUE(line.GetTarget());
    EXPECT_EQ(line.GetTarget()->size(), 2u);
}

}  // namespace
}  // namespace game
