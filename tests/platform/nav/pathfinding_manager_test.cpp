// The map's pathfinding service as a scene file places it: the terrain it names is read when the
// file is, and a map nobody can walk on, or one outside the data folder, fails the scene.
#include "platform/nav/pathfinding_manager.h"

#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/io/texture2d.h"
#include "platform/nav/path_search.h"
#include "platform/register_types.h"
#include "tests/support/temp_dir.h"

namespace engine::nav {
namespace {

constexpr const char* kLegend = R"({ "terrain": [ { "color": "#c8c8a0" }, { "color": "#2060c0", "walkable": false } ] })";

class MapScene : public testing::Test {
protected:
    MapScene() {
        RegisterPlatformTypes();
        engine.SetDataPath(dir.str());
        dir.Write("maps/m/terrain.json", kLegend);
    }
    // A w x h terrain picture of one colour, with an optional second colour at one pixel.
    void Picture(int w, int h, Color32 fill, std::optional<Color32> corner = {}) {
        Texture2D picture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) picture.SetPixel(x, y, fill);
        if (corner) picture.SetPixel(0, 0, *corner);
        const std::vector<std::uint8_t> png = picture.EncodeToPNG();
        dir.Write("maps/m/terrain.png", std::string(png.begin(), png.end()));
    }
    std::string Load(const std::string& terrain, const std::string& legend = "maps/m/terrain.json",
                     const std::string& more = "") {
        dir.Write("scenes/map.json", R"({"objects": [ {"name": "Map", "components": [ {"type": "PathfindingManager",
            "terrain": ")" + terrain + R"(", "legend": ")" + legend + R"(")" + more + R"(} ]} ]})");
        std::string error;
        SceneManager::TryLoadScene("map", LoadSceneMode::Single, error);
        return error;
    }
    testing_support::TempDir dir;
    Engine engine;
};

TEST_F(MapScene, AMapWithoutAWalkableNodeFailsTheSceneWithOneError) {
    Picture(64, 64, Color32{0x12, 0x34, 0x56, 255});  // a colour the legend does not know
    LogCapture log;
    const std::string error = Load("maps/m/terrain.png");
    for (const char* k : {"map.json", "'Map'", "PathfindingManager.terrain", "maps/m/terrain.png", "no walkable node"})
        EXPECT_NE(error.find(k), std::string::npos) << error;
    EXPECT_EQ(GameObject::Find("Map"), nullptr);
    EXPECT_FALSE(log.Has(LogLevel::Error));  // the scene's error is the one error
}

TEST_F(MapScene, AWalkableMapLoadsItsGridOnce) {
    Picture(8, 4, Color32{0xc8, 0xc8, 0xa0, 255}, Color32{0x20, 0x60, 0xc0, 255});
    ASSERT_EQ(Load("maps/m/terrain.png"), "");
    ASSERT_TRUE(PathfindingManager::instance);
    EXPECT_EQ(PathfindingManager::instance->graph().width(), 8);
    EXPECT_EQ(PathfindingManager::instance->graph().TraversableCount(kAllTags), 31u);
}

// The agents' default setting has its landmark tables from the load on, unless the budget
// leaves no room for them; a first request then builds nothing either way.
TEST_F(MapScene, LandmarkTablesAreBuiltAtLoadWithinTheBudget) {
    Picture(16, 16, Color32{0xc8, 0xc8, 0xa0, 255});
    ASSERT_EQ(Load("maps/m/terrain.png"), "");
    Pathfinder& loaded = PathfindingManager::instance->pathfinder();
    EXPECT_EQ(loaded.landmarkBytes(), PathSearch::LandmarkBytesFor(loaded.graph()));
    const Vector3 a = loaded.graph().NodeCentre({0, 0});
    const Vector3 b = loaded.graph().NodeCentre({15, 15});
    loaded.FindPath({a, b});
    EXPECT_EQ(loaded.landmarkBytes(), PathSearch::LandmarkBytesFor(loaded.graph()));

    ASSERT_EQ(Load("maps/m/terrain.png", "maps/m/terrain.json", R"(, "landmarkBudgetMB": 0)"), "");
    Pathfinder& tight = PathfindingManager::instance->pathfinder();
    EXPECT_EQ(tight.landmarkBytes(), 0u);
    EXPECT_EQ(tight.FindPath({a, b}).status, PathStatus::Complete);
    EXPECT_EQ(tight.landmarkBytes(), 0u);
}

TEST_F(MapScene, TerrainAndLegendStayInsideTheDataFolder) {
    Picture(4, 4, Color32{0xc8, 0xc8, 0xa0, 255});
    dir.Write("outside/terrain.json", kLegend);
    const std::string climbing = Load("maps/m/terrain.png", "../outside/terrain.json");
    EXPECT_NE(climbing.find("PathfindingManager.legend"), std::string::npos) << climbing;
    const std::string absolute = Load(dir.str() + "/maps/m/terrain.png");
    EXPECT_NE(absolute.find("PathfindingManager.terrain"), std::string::npos) << absolute;
    EXPECT_NE(absolute.find("absolute"), std::string::npos) << absolute;
}

TEST(PathSearchOnBlockedGround, NothingToEnterFailsWithoutScanningAndAnswersRepeat) {
    // Every node closed: the search fails at once (no node is looked at).
    GridGraph closed(256, 256, 1.0f);
    for (int z = 0; z < 256; ++z)
        for (int x = 0; x < 256; ++x) closed.SetWalkable({x, z}, false);
    EXPECT_EQ(closed.TraversableCount(kAllTags), 0u);
    PathSearch search;
    const Path none = search.Find(closed, {{10, 0, 10}, {200, 0, 200}});
    EXPECT_EQ(none.status, PathStatus::Failed);
    EXPECT_EQ(search.nearestScans(), 0);

    // Counts follow edits and masks: one open node of tag 3.
    closed.SetNode({255, 255}, GridNode{true, 3, 0});
    EXPECT_EQ(closed.TraversableCount(kAllTags), 1u);
    EXPECT_EQ(closed.TraversableCount(~(1u << 3)), 0u);
    EXPECT_EQ(search.Find(closed, {{10, 0, 10}, {200, 0, 200}, ~(1u << 3)}).status, PathStatus::Failed);
    EXPECT_EQ(search.nearestScans(), 0);
    // From deep inside the blocked ground the path starts on that node, the same every time.
    const Path first = search.Find(closed, {{10, 0, 10}, {200, 0, 200}});
    ASSERT_TRUE(first.found());
    EXPECT_TRUE(first.startSnapped);
    EXPECT_EQ(first.nodes.front().coord, (NodeCoord{255, 255}));
    const int scans = search.nearestScans();  // the start's and the destination's
    const Path again = search.Find(closed, {{10, 0, 10}, {200, 0, 200}});
    EXPECT_EQ(again.nodes, first.nodes);
    EXPECT_EQ(search.nearestScans(), scans);  // both answers remembered
    // An edit is a new grid: the remembered answer is not used for it.
    closed.SetNode({0, 0}, GridNode{true, 0, 0});
    EXPECT_EQ(search.Find(closed, {{10, 0, 10}, {200, 0, 200}}).nodes.front().coord, (NodeCoord{0, 0}));
}

}  // namespace
}  // namespace engine::nav
