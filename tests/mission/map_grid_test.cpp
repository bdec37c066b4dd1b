/*
 * Checks that a map grid turns world positions into numbered squares and back, along with the
 * square's label, the asset cycle and the index remap. The grid tests use a fixture that builds a
 * map object with four numbered corners and then wakes it; the static MapGrid calls work on that
 * grid. A test that needs another grid opens a nested Engine first, so the calls do not meet the
 * earlier one. Failures are judged both by the empty results and by the messages held in a
 * LogCapture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "mission/asset_cycle.h"
#include "mission/grid_square.h"
#include "mission/index_remap.h"
#include "mission/map_grid.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;

// The order is x, z, column, row: {2, -2, 14, 24} puts a corner at x 2, z -2 and numbers it column
// 14, row 24. There is no y because MakeGrid lays the corners on the plane y = 0.
struct CornerSpec {
    float x, z;
    int column, row;
};

class MapGridTest : public ::testing::Test {
protected:
    // A grid whose corners are at the given places; Awake is run as the engine would.
    MapGrid& MakeGrid(CornerSpec tl, CornerSpec tr, CornerSpec bl, CornerSpec br, bool addDefault = true) {
        // Built inactive so that the engine's awake message finds the corners in place.
        engine::GameObject& go = engine::GameObject::Create("Map");
        go.SetActive(false);
        MapGrid& grid = go.AddComponent<MapGrid>();
        // Must be set before activation, because Awake is what adds the default area.
        grid.addDefaultArea = addDefault;
        auto corner = [&](const char* name, CornerSpec c) {
            engine::GameObject& cg = engine::GameObject::Create(name, &go);
            cg.transform().SetPosition({c.x, 0, c.z});
            MapGridCorner& mc = cg.AddComponent<MapGridCorner>();
            mc.column = c.column;
            mc.row = c.row;
            return engine::Ref<MapGridCorner>(mc);
        };
        grid.cornerTopLeft = corner("TL", tl);
        grid.cornerTopRight = corner("TR", tr);
        grid.cornerBottomLeft = corner("BL", bl);
        grid.cornerBottomRight = corner("BR", br);
        go.SetActive(true);
        return grid;
    }
    // The worked example: one square is 0.5 world units, rows grow toward -z.
    MapGrid& Example() { return MakeGrid({0, 0, 10, 20}, {2, 0, 14, 20}, {0, -2, 10, 24}, {2, -2, 14, 24}); }

    engine::Engine engine;
};

TEST_F(MapGridTest, WorkedExample) {
    Example();
    // x is 1 / 0.5 = 2 columns on from 10 and z is 2 rows on from 20, so column 12, row 22; the
    // height of 5 plays no part.
    EXPECT_EQ(MapGrid::WorldToSquare({1.0f, 5.0f, -1.0f}), GridSquare(22, 12));
    EXPECT_EQ(MapGrid::WorldToSquare({0.25f, 0, 0})->column, 10);  // 10.5 rounds to even
    EXPECT_EQ(MapGrid::WorldToSquare({0.75f, 0, 0})->column, 12);  // 11.5 rounds to even
    // Row 21 and column 13 lie 1 and 3 squares from the top left corner, so x = 3 * 0.5 and z = -1
    // * 0.5.
    EXPECT_EQ(MapGrid::SquareToWorld(GridSquare(21, 13)), (Vector3{1.5f, 0, -0.5f}));
}

TEST_F(MapGridTest, SquaresRoundTripWhicheverWayTheNumbersRun) {
    struct Layout {
        const char* name;
        CornerSpec tl, tr, bl, br;
    };
    // The demo map's numbering (rows rising to the north), the opposite one, and one with
    // columns falling eastwards on a grid away from the origin.
    const Layout layouts[] = {
        {"north-up", {0.1f, 3.9f, 140, 379}, {3.9f, 3.9f, 159, 379}, {0.1f, 0.1f, 140, 360}, {3.9f, 0.1f, 159, 360}},
        {"rows-down", {0.1f, 3.9f, 140, 360}, {3.9f, 3.9f, 159, 360}, {0.1f, 0.1f, 140, 379}, {3.9f, 0.1f, 159, 379}},
        {"columns-west", {-7.0f, 2.0f, 30, 1}, {-1.0f, 2.0f, 10, 1}, {-7.0f, 8.0f, 30, 21}, {-1.0f, 8.0f, 10, 21}},
    };
    for (const Layout& l : layouts) {
        // Each layout gets its own engine, so the static calls find this grid and not the one from
        // the pass before.
        engine::Engine fresh;
        MakeGrid(l.tl, l.tr, l.bl, l.br);
        // Numbers may fall from left to right or from top to bottom, as with columns 30 to 10. The
        // loops below count upwards, so the ends are sorted first.
        const int c0 = std::min(l.tl.column, l.tr.column), c1 = std::max(l.tl.column, l.tr.column);
        const int r0 = std::min(l.tl.row, l.bl.row), r1 = std::max(l.tl.row, l.bl.row);
        for (int c = c0; c <= c1; ++c) {
            for (int r = r0; r <= r1; ++r) {
                const auto world = MapGrid::SquareToWorld(GridSquare(r, c));
                // Has to stop the test on failure, since the next lines dereference the result.
                ASSERT_TRUE(world);
                EXPECT_EQ(world->y, 0.0f);
                ASSERT_EQ(MapGrid::WorldToSquare(*world), GridSquare(r, c)) << l.name << " " << c << "/" << r;
            }
        }
        // The highest column and row still count as inside: the default area includes its bounds,
        // whichever corner carries them.
        EXPECT_TRUE(MapGrid::IsInsideMap(*MapGrid::SquareToWorld(GridSquare(r1, c1)))) << l.name;
    }
}

TEST_F(MapGridTest, EdgeAndCentreNumbers) {
    Example();
    // Offsets count inwards from the named edge: 10 + 1 from the left, 14 - 1 from the right, 20 +
    // 2 from the top, 24 - 2 from the bottom.
    EXPECT_EQ(MapGrid::ColumnFromLeft(1), 11);
    EXPECT_EQ(MapGrid::ColumnFromRight(1), 13);
    EXPECT_EQ(MapGrid::RowFromTop(2), 22);
    EXPECT_EQ(MapGrid::RowFromBottom(2), 22);
    {
        engine::Engine fresh;
        MakeGrid({0, 0, 1, 1}, {9, 0, 10, 1}, {0, -9, 1, 10}, {9, -9, 10, 10});
        // Ten rows have no middle one; 1 + 9 / 2 in whole numbers gives 5, the one nearer the top.
        EXPECT_EQ(MapGrid::CentreRow(), 5);
    }
    engine::Engine fresh;
    MapGrid& down = MakeGrid({0, 0, 10, 10}, {9, 0, 1, 10}, {0, -9, 10, 1}, {9, -9, 1, 1});
    EXPECT_EQ(MapGrid::CentreRow(), 6);  // 10 + (-9) / 2, truncated toward zero
    EXPECT_EQ(MapGrid::CentreColumn(), 6);
    LogCapture log;
    down.cornerBottomRight->row = 2;  // the bottom pair disagrees
    // Bottom left still says row 1, so the two corners give no single bottom row. Both calls
    // answer 0 and log one error each.
    EXPECT_EQ(MapGrid::RowFromBottom(0), 0);
    EXPECT_EQ(MapGrid::CentreRow(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(MapGridTest, ScaleAndOneSquareSteps) {
    LogCapture log;
    // No grid exists yet, so a fallback scale comes back with a warning; it differs from the
    // 0.0001 of a grid left at its default.
    EXPECT_FLOAT_EQ(MapGrid::GetMapScale(), 0.00006f);
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"GetMapScale"}));
    Example();
    EXPECT_FLOAT_EQ(MapGrid::GetMapScale(), 0.0001f);
    const Vector3 p{1, 2, 3};
    const Vector3 expected[] = {{1, 2, 3.2f}, {1, 2, 2.8f}, {1.2f, 2, 3}, {0.8f, 2, 3}, p, p};
    // 0 and 1 step along +z and -z, 2 and 3 along +x and -x; 4 and -1 name no direction and give
    // the point back. A step is 0.2 units here, although the example's squares are 0.5 wide.
    const int directions[] = {0, 1, 2, 3, 4, -1};
    for (int i = 0; i < 6; ++i) {
        const Vector3 got = *MapGrid::StepOneSquare(directions[i], p);
        EXPECT_NEAR(got.x, expected[i].x, 1e-6f);
        EXPECT_NEAR(got.z, expected[i].z, 1e-6f);
    }
}

TEST_F(MapGridTest, WithoutGridOrCornerConversionsGiveNoSquare) {
    LogCapture log;
    EXPECT_FALSE(MapGrid::WorldToSquare({}));
    EXPECT_FALSE(MapGrid::HasAllCorners());
    EXPECT_EQ(MapGrid::GetCameraMax(), Vector3{});
    EXPECT_TRUE(log.Has(LogLevel::Error, {"MapGrid"}));
    MapGrid& grid = Example();
    EXPECT_TRUE(MapGrid::HasAllCorners());
    // Drops the errors logged while there was no grid, so the last check can only be met by the
    // missing corner.
    log.Clear();
    // Destroyed at once, so the grid's reference to this corner is already dead for the calls
    // below. With all four corners (1, 0, -1) would be square 12/22.
    engine::DestroyImmediate(grid.cornerTopRight->gameObject());
    EXPECT_FALSE(MapGrid::HasAllCorners());
    EXPECT_FALSE(MapGrid::WorldToSquare({1, 0, -1}));
    EXPECT_FALSE(MapGrid::SquareToWorld(GridSquare(21, 13)));
    EXPECT_FALSE(MapGrid::IsInsideMap({1, 0, -1}));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"corner is missing"}));
}

TEST_F(MapGridTest, ASpanOfOneColumnIsRejectedOnceAndNothingNonFiniteIsRounded) {
    LogCapture log;
    // Left and right corners both carry column 5, so the column span is 0 and nothing can be
    // scaled by it. The rows, 1 to 4, are in order, which leaves the columns as the only cause.
    MapGrid& grid = MakeGrid({0, 0, 5, 1}, {2, 0, 5, 1}, {0, -2, 5, 4}, {2, -2, 5, 4});
    grid.Awake();  // the scene registry's start-up runs it a second time
    EXPECT_EQ(log.Count(LogLevel::Error, {"fewer than two"}), 1);
    EXPECT_FALSE(MapGrid::WorldToSquare({1, 0, -1}));
    EXPECT_FALSE(MapGrid::SquareToWorld(GridSquare(2, 5)));
    // Still one error in all: the refused conversions add no message of their own.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    engine::Engine fresh;
    Example();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The grid is complete now, so the empty result comes from the position: NaN and infinity have
    // no whole number to round to.
    EXPECT_FALSE(MapGrid::WorldToSquare({nan, 0, 0}));
    EXPECT_FALSE(MapGrid::WorldToSquare({std::numeric_limits<float>::infinity(), 0, 0}));
}

TEST_F(MapGridTest, CutOutsAreOutsideAndRaiseTheirEventEveryTest) {
    MapGrid& grid = Example();  // default area: columns 10-14, rows 20-24
    int entered = 0;
    int enteredOff = 0;
    // The numbers are first and last column, then first and last row, unlike GridSquare, which
    // takes the row first. Index 0 is the default area, so this one is index 1.
    grid.areas.emplace_back("Minefield", GridAreaKind::CutOut, 12, 12, 22, 22);
    grid.areas.emplace_back("Beyond", GridAreaKind::CutOut, 30, 30, 22, 22);
    // A kind that must have no effect. Its range covers each square tested here, so it would show
    // either by cutting out 11/21 or by letting in 20/22.
    grid.areas.emplace_back("Ignored", GridAreaKind{2}, 0, 100, 0, 100);
    grid.areas[1].onEnter.AddListener([&] { ++entered; });
    grid.areas[2].onEnter.AddListener([&] { ++enteredOff; });

    EXPECT_TRUE(MapGrid::IsInsideMap({0.5f, 0, -0.5f}));   // square 11/21
    EXPECT_FALSE(MapGrid::IsInsideMap({1.0f, 0, -1.0f}));  // square 12/22, cut out
    EXPECT_FALSE(MapGrid::IsInsideMap({1.0f, 0, -1.0f}));
    // The event is raised per test and not on a change of square: two tests of 12/22 give two.
    EXPECT_EQ(entered, 2);
    EXPECT_FALSE(MapGrid::IsInsideMap({10.0f, 0, -1.0f}));  // square 30/22: off the map and cut out
    EXPECT_EQ(enteredOff, 1);
    // x 5 is column 10 + 10 = 20, off the map and within the ignored area only.
    EXPECT_FALSE(MapGrid::IsInsideMap({5.0f, 0, -1.0f}));

    grid.Awake();  // a second start-up adds a second, identical default area
    // Four areas plus the second default; the duplicate changes no answer, as the last check
    // shows.
    ASSERT_EQ(grid.areas.size(), 5u);
    EXPECT_EQ(grid.areas[4].minColumn, grid.areas[0].minColumn);
    EXPECT_TRUE(MapGrid::IsInsideMap({0.5f, 0, -0.5f}));
}

TEST_F(MapGridTest, TokensShowAndHideWithAnErrorForEachMissingPart) {
    MapGrid& grid = Example();
    engine::GameObject& root = engine::GameObject::Create("Tokens");
    grid.tokenRoot = &root.transform();
    LogCapture log;
    MapGrid::HideTokens();
    EXPECT_FALSE(root.activeSelf());
    // The missing token layer is logged once but does not stop the root from being hidden.
    EXPECT_EQ(log.Count(LogLevel::Error, {"token layer"}), 1);
    MapGrid::ShowTokens();
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(MapGrid::GetTokenRoot(), &root.transform());
}

TEST(GridSquare, ConstructorTakesTheRowFirstAndTheLabelShowsTheColumnFirst) {
    const GridSquare s(365, 142);
    EXPECT_EQ(s.column, 142);
    EXPECT_EQ(s.row, 365);
    EXPECT_EQ(s.ToString(), "142-365");
}

TEST(AssetCycle, NextAfterMatchesByNameAndWraps) {
    engine::Engine engine;
    AssetCycle cycle;
    // Makes a new object on each call, so a match with the list can only come from the name, not
    // from the pointer.
    auto make = [](const char* name) {
        auto a = std::make_shared<engine::Asset>();
        a->name = name;
        return a;
    };
    cycle.assets = {make("a"), make("b"), make("a"), make("c")};
    // The last "a" is index 2, so the answer is index 3; a search that stopped at the first "a"
    // would give "b".
    EXPECT_EQ(cycle.NextAfter(*make("a"))->name, "c");  // after the last "a"
    EXPECT_EQ(cycle.NextAfter(*make("c"))->name, "a");  // wraps to the first
    EXPECT_EQ(cycle.NextAfter(*make("x")), nullptr);
    cycle.assets.clear();
    EXPECT_EQ(cycle.NextAfter(*make("a")), nullptr);
}

TEST(IndexRemap, MapsTheThreeFixedValuesAndEverythingElseToOne) {
    const IndexRemap remap;
    // 0 and 4 are the neighbours of the mapped range 1 to 3, and -1 is a negative input; all three
    // fall back to 1.
    const int in[] = {1, 2, 3, 0, 4, -1};
    const int out[] = {3, 0, 2, 1, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(remap.Map(in[i]), out[i]) << in[i];
}

}  // namespace
}  // namespace game
