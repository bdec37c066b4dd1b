/*
 * Checks how a terrain picture and its JSON legend become a walkable grid. Parse turns legend text
 * into colour classes, BuildGridGraph looks up each pixel's colour in them, and LoadGridGraph does
 * both from files. Two grades of failure are kept apart: a bad entry or setting is logged and the
 * rest of the legend still serves, while unreadable input gives no result at all. The tests hold a
 * LogCapture around the calls, since the logged text is part of what is checked.
 */
#include "platform/nav/terrain_legend.h"

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/io/texture2d.h"
#include "platform/nav/path_search.h"
#include "tests/support/temp_dir.h"

namespace engine::nav {
namespace {

// A tag's number is its position in the tags list, so Open is 0 and Water is 3. The entries
// deliberately vary: tags by name or by number, hex digits in either case, and fields left out. A
// missing penalty reads as 0 and a missing walkable as true.
constexpr const char* kLegend = R"({
  "nodeSize": 2.5,
  "origin": [100, 1, -20],
  "tags": ["Open", "Road", "Forest", "Water"],
  "terrain": [
    { "color": "#C8C8A0", "tag": "Open", "penalty": 1 },
    { "color": "#808080", "tag": 1 },
    { "color": "#206020", "tag": "Forest", "penalty": 3 },
    { "color": "#2060c0", "tag": "Water", "walkable": false }
  ]
})";

// Splits each 0xRRGGBB value into four bytes, RGBA. The casts keep the low eight bits, so 0x206020
// becomes 0x20, 0x60, 0x20 and then alpha.
std::vector<std::uint8_t> Pixels(std::initializer_list<std::uint32_t> rgb) {
    std::vector<std::uint8_t> out;
    for (const std::uint32_t c : rgb) {
        out.push_back(static_cast<std::uint8_t>(c >> 16));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(c == 0x808080 ? 0 : 255);  // alpha plays no part
    }
    return out;
}

TEST(TerrainLegend, BuildsTheGridFromAPictureNorthUp) {
    LogCapture log;
    const auto legend = TerrainLegend::Parse(kLegend, "maps/demo/terrain.json");
    ASSERT_TRUE(legend);
    // Top row (drawn first) is the far row, z = 1.
    const auto grid = BuildGridGraph(3, 2, Pixels({0x206020, 0x2060c0, 0x808080, 0xc8c8a0, 0x808080, 0x808080}),
                                     *legend, "maps/demo/terrain.png");
    ASSERT_TRUE(grid);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(grid->width(), 3);
    EXPECT_EQ(grid->depth(), 2);
    EXPECT_EQ(grid->nodeSize(), 2.5f);
    EXPECT_EQ(grid->origin(), (Vector3{100, 1, -20}));
    // The first pixel given, 0x206020, is Forest with penalty 3 and lands at x 0 of the far row.
    // The fourth pixel, 0xc8c8a0, starts the second picture row and so becomes node 0, 0.
    EXPECT_EQ(grid->Node({0, 1}), (GridNode{true, 2, 3}));
    EXPECT_EQ(grid->Node({1, 1}), (GridNode{false, 3, 0}));
    EXPECT_EQ(grid->Node({2, 1}), (GridNode{true, 1, 0}));
    EXPECT_EQ(grid->Node({0, 0}), (GridNode{true, 0, 1}));
    EXPECT_EQ(grid->TagName(2), "Forest");
    EXPECT_EQ(grid->TagName(grid->Node({2, 0}).tag), "Road");
    EXPECT_EQ(grid->minWalkablePenalty(), 0u);
}

TEST(TerrainLegend, UnknownColoursUseTheDefaultOrAreClosedAndLogged) {
    auto legend = TerrainLegend::Parse(kLegend, "t.json");
    ASSERT_TRUE(legend);
    // In picture order the first #123456 pixel is at column 1, row 0, which is what the message
    // must say, although its node is 1, 1. The second one is only counted, giving "2 pixels" in a
    // single error.
    const auto pixels = Pixels({0x808080, 0x123456, 0x123456, 0xff0000});
    {
        LogCapture log;
        const auto grid = BuildGridGraph(2, 2, pixels, *legend, "maps/x/terrain.png");
        ASSERT_TRUE(grid);
        EXPECT_FALSE(grid->Node({1, 1}).walkable);
        EXPECT_FALSE(grid->Node({0, 0}).walkable);
        EXPECT_FALSE(grid->Node({1, 0}).walkable);
        EXPECT_EQ(log.Count(LogLevel::Error), 2);  // one per colour
        EXPECT_TRUE(log.Has(LogLevel::Error, {"maps/x/terrain.png", "#123456", "1, 0", "2 pixels"}));
        EXPECT_TRUE(log.Has(LogLevel::Error, {"#ff0000"}));
    }
    // With a fallback set, an unknown colour is an expected case, so the same pixels must log
    // nothing.
    legend->fallback = GridNode{true, 2, 7};
    LogCapture log;
    const auto grid = BuildGridGraph(2, 2, pixels, *legend, "maps/x/terrain.png");
    EXPECT_EQ(grid->Node({1, 1}), (GridNode{true, 2, 7}));
    EXPECT_TRUE(log.entries().empty());
}

TEST(TerrainLegend, PixelBufferOfTheWrongSizeIsRefused) {
    const auto legend = TerrainLegend::Parse("{}", "t.json");
    LogCapture log;
    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes, so 15 is one short. In the next call the empty
    // buffer does match 0 x 0, but a grid without nodes is refused as well.
    EXPECT_FALSE(BuildGridGraph(2, 2, std::vector<std::uint8_t>(15), *legend, "maps/x/terrain.png"));
    EXPECT_FALSE(BuildGridGraph(0, 0, {}, *legend, "maps/x/terrain.png"));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"maps/x/terrain.png"}));
}

// One faulty legend, the words that must all appear in a single error, and the number of terrain
// entries that survive. The views point at string literals, which outlive the test run.
struct BadLegend {
    const char* json;
    std::vector<std::string_view> keywords;
    std::size_t classesLeft;
};

class TerrainLegendErrors : public ::testing::TestWithParam<BadLegend> {};

TEST_P(TerrainLegendErrors, NameTheFileAndPlaceAndSkipTheEntry) {
    LogCapture log;
    const auto legend = TerrainLegend::Parse(GetParam().json, "maps/bad/terrain.json");
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->classes.size(), GetParam().classesLeft);
    // One entry must hold the error level, the file name and all the keywords together; words
    // spread over several messages do not count. Further log entries are allowed.
    bool found = false;
    for (const LogEntry& e : log.entries()) {
        bool all = e.level == LogLevel::Error && e.text.find("maps/bad/terrain.json") != std::string::npos;
        for (const std::string_view k : GetParam().keywords) all = all && e.text.find(k) != std::string::npos;
        found = found || all;
    }
    EXPECT_TRUE(found) << (log.entries().empty() ? "(nothing logged)" : log.entries().front().text);
}

// A faulty entry drops out alone: "#12345" has five digits, so only "#000000" remains and the
// count is 1. For a repeated colour the first entry wins, and the error names both places. A bad
// nodeSize or origin leaves the terrain entries alone. Tag 32 is one past the last bit of a 32-bit
// tag mask.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerrainLegendErrors,
    ::testing::Values(
        BadLegend{R"({"terrain": [{"color": "#12345"}, {"color": "#000000"}]})", {"terrain[0].color", "#12345"}, 1},
        BadLegend{R"({"terrain": [{"tag": 1}]})", {"terrain[0].color"}, 0},
        BadLegend{R"({"tags": ["Open"], "terrain": [{"color": "#000000", "tag": "Swamp"}]})",
                  {"terrain[0].tag", "Swamp"}, 0},
        BadLegend{R"({"terrain": [{"color": "#000000", "tag": 32}]})", {"terrain[0].tag", "32"}, 0},
        BadLegend{R"({"terrain": [{"color": "#000000", "penalty": -1}]})", {"terrain[0].penalty"}, 0},
        BadLegend{R"({"terrain": [{"color": "#000000", "walkable": "yes"}]})", {"terrain[0].walkable"}, 0},
        BadLegend{R"({"terrain": [{"color": "#000000"}, {"color": "#000000", "penalty": 2}]})",
                  {"terrain[1].color", "terrain[0]"}, 1},
        BadLegend{R"({"nodeSize": -2, "terrain": [{"color": "#000000"}]})", {"nodeSize"}, 1},
        BadLegend{R"({"origin": [1, 2], "terrain": []})", {"origin"}, 0},
        // Beyond the float range the grid uses: infinite or zero.
        BadLegend{R"({"nodeSize": 1e39, "terrain": []})", {"nodeSize"}, 0},
        BadLegend{R"({"nodeSize": 1e-50, "terrain": []})", {"nodeSize"}, 0},
        BadLegend{R"({"origin": [1e39, 0, 0], "terrain": []})", {"origin"}, 0},
        BadLegend{R"({"terrain": {"color": "#000000"}})", {"terrain"}, 0}));

// Here nothing can be salvaged: the text breaks off, the root is an array instead of an object, or
// the file is absent. Each case has its own path, so an earlier error cannot satisfy a later
// check.
TEST(TerrainLegend, UnreadableOrMalformedFilesGiveNone) {
    LogCapture log;
    EXPECT_FALSE(TerrainLegend::Parse("{ \"terrain\": [ ", "maps/a/terrain.json"));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"maps/a/terrain.json", "JSON"}));
    EXPECT_FALSE(TerrainLegend::Parse("[1, 2]", "maps/b/terrain.json"));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"maps/b/terrain.json"}));
    EXPECT_FALSE(TerrainLegend::Load("/nonexistent/maps/c/terrain.json"));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"/nonexistent/maps/c/terrain.json"}));
}

TEST(TerrainLegend, LoadsAPngTerrainPictureTopRowFar) {
    testing_support::TempDir dir;
    Texture2D picture(2, 2);
    picture.SetPixel(0, 1, Color32{0x20, 0x60, 0x20, 255});  // texture row 1 is the picture's top row
    picture.SetPixel(1, 1, Color32{0x80, 0x80, 0x80, 255});
    picture.SetPixel(0, 0, Color32{0x20, 0x60, 0xc0, 255});
    picture.SetPixel(1, 0, Color32{0xc8, 0xc8, 0xa0, 255});
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    const std::string pngPath = dir.Write("terrain.png", std::string(png.begin(), png.end()));
    const std::string legendPath = dir.Write("terrain.json", kLegend);
    LogCapture log;
    const auto grid = LoadGridGraph(pngPath, legendPath);
    ASSERT_TRUE(grid);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(grid->Node({0, 1}).tag, 2);
    EXPECT_EQ(grid->Node({1, 1}).tag, 1);
    EXPECT_FALSE(grid->Node({0, 0}).walkable);
    EXPECT_EQ(grid->Node({1, 0}).penalty, 1u);

    // The log now fills up over three failing loads. Each one fails on a differently named file,
    // so every check can match only its own load.
    EXPECT_FALSE(LoadGridGraph(dir.str() + "/missing.png", legendPath));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"missing.png"}));
    const std::string notPng = dir.Write("broken.png", "not a picture");
    EXPECT_FALSE(LoadGridGraph(notPng, legendPath));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"broken.png"}));
    EXPECT_FALSE(LoadGridGraph(pngPath, dir.str() + "/missing.json"));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"missing.json"}));
}

TEST(TerrainLegend, DemoMapTerrainLoadsCleanlyAndCanBeCrossed) {
    const std::string folder = std::string(CALLSIGN_SOURCE_DIR) + "/data/maps/demo/";
    LogCapture log;
    const auto grid = LoadGridGraph(folder + "terrain.png", folder + "terrain.json");
    ASSERT_TRUE(grid);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
    EXPECT_EQ(grid->TagByName("Road"), 1);
    // West to east edge across the river: only over the bridge.
    const Vector3 west = grid->NodeCentre({0, 10});
    const Vector3 east = grid->NodeCentre({grid->width() - 1, 50});
    const Path path = PathSearch().Find(*grid, {west, east});
    ASSERT_EQ(path.status, PathStatus::Complete);
    bool onBridge = false;  // the road over the river, picture row 36
    // Picture rows count from the top and z from the bottom, so row 36 and z 27 agree on a map 64
    // nodes deep: 64 - 1 - 36 = 27.
    for (const PathNode& n : path.nodes) onBridge = onBridge || (n.coord == NodeCoord{37, 27});
    EXPECT_TRUE(onBridge);
    EXPECT_EQ(grid->TagName(grid->Node({37, 27}).tag), "Road");
}

}  // namespace
}  // namespace engine::nav
