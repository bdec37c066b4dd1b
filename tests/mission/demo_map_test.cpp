#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "app/register_game_types.h"
#include "mission/map_grid.h"
#include "mission/map_point_registry.h"
#include "mission/map_token_spawner.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/io/application.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

TEST(DemoMission, MapGridAndPointsLoadAndAgree) {
    engine::Engine engine;
    engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    // The radio tables are read from the streaming-assets folder of the same data.
    engine::Application::SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    RegisterGameTypes();
    engine::LogCapture log;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::TryLoadScene("demo_mission", engine::LoadSceneMode::Single, error)) << error;
    engine.Step(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.entries().empty() ? "" : log.entries().front().text);
    ASSERT_TRUE(SceneRegistry::instance && MapGrid::HasAllCorners());
    EXPECT_EQ(MapGrid::CentreColumn(), 149);
    EXPECT_EQ(MapGrid::WorldToSquare({0.1f, 0, 3.9f}), GridSquare(379, 140));  // north-west square

    // Every point has its own key and lies on the playable map.
    const auto bridge = MapPointRegistry::GetPosition({MapPointType::Bridge, 1});
    ASSERT_TRUE(bridge);
    EXPECT_TRUE(MapGrid::IsInsideMap(*bridge));
    EXPECT_GE(MapPointRegistry::CountActivePoints(), 10);
    EXPECT_EQ(MapPointRegistry::NextFreeNumber(static_cast<int>(MapPointType::LandingZone)).number, 4);
    // The neutral territory in the north-east is cut out.
    EXPECT_FALSE(MapGrid::IsInsideMap(*MapGrid::SquareToWorld(GridSquare(378, 158))));
    EXPECT_TRUE(MapGrid::IsInsideMap(*MapGrid::SquareToWorld(GridSquare(378, 150))));
}

// A token the radio log places at a reported square stands on that square of the map, as a
// token the player drops there would.
TEST(DemoMission, ATokenPlacedAtASquareStandsOnThatSquare) {
    engine::Engine engine;
    engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    engine::Application::SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    RegisterGameTypes();
    std::string error;
    ASSERT_TRUE(engine::SceneManager::TryLoadScene("demo_mission", engine::LoadSceneMode::Single, error)) << error;
    engine.Step(2);
    ASSERT_TRUE(MapTokenSpawner::instance);
    engine::Transform& tokens = MapTokenSpawner::instance->transform();
    for (const GridSquare square : {GridSquare(368, 151), GridSquare(379, 140), GridSquare(360, 159)}) {
        SCOPED_TRACE(fmt::format("{}-{}", square.column, square.row));
        const int before = tokens.childCount();
        MapTokenSpawner::SpawnAtSquare(square);
        ASSERT_EQ(tokens.childCount(), before + 1);
        const engine::Vector3 at = tokens.GetChild(before).position();
        EXPECT_EQ(MapGrid::WorldToSquare(at), square);
        EXPECT_NEAR(at.y, tokens.position().y, 1e-4f) << "on the token layer";
    }
}

}  // namespace
}  // namespace game
