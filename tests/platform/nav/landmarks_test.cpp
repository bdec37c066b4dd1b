#include "platform/nav/landmarks.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "platform/nav/path_search.h"
#include "tests/platform/nav/nav_test_grids.h"

namespace engine::nav {
namespace {

using testing::Centre;
using testing::Dijkstra;
using testing::DrawGrid;
using testing::RandomGrid;
using testing::StepCost;

// Random grids of several kinds of ground, masks and scales (penalties far apart among them, so
// that float rounding of large distances is exercised): the bound never exceeds the true cost to
// the target (admissible) and changes by no more than a step's cost across a step (consistent, up
// to the rounding margin).
class LandmarkBound : public ::testing::TestWithParam<unsigned> {};

TEST_P(LandmarkBound, AdmissibleAndConsistent) {
    std::mt19937 rng(GetParam());
    std::uniform_int_distribution<int> size(3, 28);
    const int maxPenalty = GetParam() % 3 == 0 ? 2'000'000 : 6;
    GridGraph g = RandomGrid(rng, size(rng), size(rng), GetParam() % 2 == 0 ? 0.3 : 0.1, maxPenalty);
    const std::uint32_t masks[] = {kAllTags, ~(1u << 2)};
    const double scales[] = {1.0, 0.0, 2.5};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(g.nodeCount()) - 1);
    for (const std::uint32_t mask : masks) {
        for (const double scale : scales) {
            LandmarkSet set;
            set.Build(g, mask, scale);
            if (!set.usable()) continue;
            for (int t = 0; t < 4; ++t) {
                const auto target = static_cast<std::uint32_t>(pick(rng));
                if (!g.IsTraversable(g.Coord(static_cast<int>(target)), mask)) continue;
                const std::vector<double> dist = Dijkstra(g, g.Coord(static_cast<int>(target)), mask, scale);
                for (std::uint32_t v = 0; v < g.nodeCount(); ++v) {
                    const NodeCoord c = g.Coord(static_cast<int>(v));
                    if (!g.IsTraversable(c, mask)) continue;
                    const double h = set.Bound(v, target);
                    ASSERT_GE(h, 0.0);
                    if (!std::isfinite(dist[v])) continue;  // no path: any bound holds
                    ASSERT_FALSE(set.Separated(v, target)) << "connected nodes told apart";
                    ASSERT_LE(h, dist[v]) << "node " << c.x << "," << c.z << " mask " << mask << " scale " << scale;
                    // Consistency over every step the search may take from v.
                    for (int dz = -1; dz <= 1; ++dz) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const NodeCoord n{c.x + dx, c.z + dz};
                            if ((dx == 0 && dz == 0) || !g.IsTraversable(n, mask)) continue;
                            if (dx != 0 && dz != 0 &&
                                (!g.IsTraversable({c.x + dx, c.z}, mask) || !g.IsTraversable({c.x, c.z + dz}, mask))) {
                                continue;
                            }
                            const double step = StepCost(g, c, n, scale);
                            const double hn = set.Bound(static_cast<std::uint32_t>(g.Index(n)), target);
                            // Float rounding may break it by up to two margins, no more: the
                            // search's open list is sized for that (and reopens nodes).
                            ASSERT_LE(h, step + hn + 2.0 * set.margin());
                        }
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LandmarkBound, ::testing::Values(1u, 2u, 3u, 4u, 7u, 11u, 19u, 42u, 99u, 123u));

// A wall with one gap: the straight-line distance says little, the landmarks nearly all.
TEST(LandmarkSet, BoundFollowsWalls) {
    const GridGraph g = DrawGrid({
        ".........",
        "########.",
        ".........",
    });
    LandmarkSet set;
    set.Build(g, kAllTags, 1.0);
    ASSERT_TRUE(set.usable());
    const auto a = static_cast<std::uint32_t>(g.Index({0, 0}));
    const auto b = static_cast<std::uint32_t>(g.Index({0, 2}));
    const double exact = Dijkstra(g, {0, 0}, kAllTags, 1.0)[b];
    EXPECT_LE(set.Bound(a, b), exact);
    EXPECT_GT(set.Bound(a, b), 0.9 * exact);
}

TEST(LandmarkSet, SeparatesRegionsAndBoundsNothingAcrossThem) {
    const GridGraph g = DrawGrid({
        "....#..",
        "....#..",
        "....#..",
    });
    LandmarkSet set;
    set.Build(g, kAllTags, 1.0);
    ASSERT_TRUE(set.usable());
    const auto left = static_cast<std::uint32_t>(g.Index({0, 0}));
    const auto right = static_cast<std::uint32_t>(g.Index({6, 2}));
    EXPECT_TRUE(set.Separated(left, right));
    EXPECT_EQ(set.Bound(left, right), 0.0);
    EXPECT_FALSE(set.Separated(left, static_cast<std::uint32_t>(g.Index({3, 2}))));
}

TEST(LandmarkSet, NothingToEnterLeavesItUnusable) {
    const GridGraph g = DrawGrid({"###", "#a#"});
    LandmarkSet set;
    set.Build(g, 1u << 0, 1.0);
    EXPECT_FALSE(set.usable());
    set.Build(g, kAllTags, 1.0);
    EXPECT_TRUE(set.usable());
    EXPECT_EQ(set.landmarkCount(), 1);
}

// The search keeps one table set per (grid contents, mask, scale): the same setting reuses it,
// another mask or scale gets its own, and an edit of the grid forces a rebuild whose results
// follow the edit.
TEST(PathSearchLandmarks, TablesFollowSettingsAndEdits) {
    GridGraph g = DrawGrid({
        ".......",
        ".#####.",
        ".#...#.",
        ".#.#.#.",
        "...#...",
    });
    PathSearch search;
    const PathQuery query{Centre(g, 0, 0), Centre(g, 4, 3)};
    const Path before = search.Find(g, query);
    ASSERT_EQ(before.status, PathStatus::Complete);
    EXPECT_EQ(search.landmarkBuilds(), 1);
    search.Find(g, query);
    EXPECT_EQ(search.landmarkBuilds(), 1);

    PathQuery masked = query;
    masked.traversableTags = ~(1u << 5);
    search.Find(g, masked);
    PathQuery cheap = query;
    cheap.penaltyScale = 0.5f;
    search.Find(g, cheap);
    EXPECT_EQ(search.landmarkBuilds(), 3);
    search.Find(g, query);
    EXPECT_EQ(search.landmarkBuilds(), 3);

    // Opening a short cut: stale tables would overestimate (the old detour) and miss it.
    g.SetWalkable({3, 4}, true);
    g.SetWalkable({3, 3}, true);
    const Path after = search.Find(g, query);
    EXPECT_EQ(search.landmarkBuilds(), 4);
    ASSERT_EQ(after.status, PathStatus::Complete);
    const double best = Dijkstra(g, {0, 0}, kAllTags, 1.0)[static_cast<std::size_t>(g.Index({4, 3}))];
    EXPECT_LT(best, before.cost);
    EXPECT_NEAR(after.cost, best, 1e-9 * (1 + best));

    // A copy has the same contents and reuses the tables; a penalty edit does not.
    const GridGraph copy = g;
    search.Find(copy, query);
    EXPECT_EQ(search.landmarkBuilds(), 4);
    g.SetPenalty({0, 2}, 3);
    search.Find(g, query);
    EXPECT_EQ(search.landmarkBuilds(), 5);
}

// With more settings in use than the search keeps, the least recently used one goes; results
// stay optimal throughout, and switching landmarks off changes no cost.
TEST(PathSearchLandmarks, EvictsTheOldestSettingAndKeepsCostsExact) {
    std::mt19937 rng(77);
    const GridGraph g = RandomGrid(rng, 40, 30, 0.25, 4);
    PathSearch search;
    PathSearch plain;
    plain.SetUseLandmarks(false);
    std::uniform_int_distribution<int> cx(0, g.width() - 1);
    std::uniform_int_distribution<int> cz(0, g.depth() - 1);
    const int settings = static_cast<int>(PathSearch::kLandmarkSets) + 1;
    for (int q = 0; q < 3 * settings; ++q) {
        const PathQuery query{Centre(g, cx(rng), cz(rng)), Centre(g, cx(rng), cz(rng)), kAllTags,
                              0.5f * static_cast<float>(q % settings)};
        const Path a = search.Find(g, query);
        const Path b = plain.Find(g, query);
        ASSERT_EQ(a.status, b.status);
        EXPECT_NEAR(a.cost, b.cost, 1e-9 * (1 + b.cost)) << "query " << q;
        EXPECT_EQ(a.nodes.back(), b.nodes.back());
    }
    EXPECT_EQ(search.landmarkBuilds(), 3 * settings);  // round robin over one setting too many
    EXPECT_EQ(plain.landmarkBuilds(), 0);
    EXPECT_LE(search.landmarkBytes(), PathSearch::kLandmarkSets * g.nodeCount() * LandmarkSet::kCount * sizeof(float));

    PathSearch prepared;
    prepared.PrepareLandmarks(g, kAllTags, 1.0f);
    EXPECT_EQ(prepared.landmarkBuilds(), 1);
    prepared.Find(g, {Centre(g, 0, 0), Centre(g, 5, 5)});
    EXPECT_EQ(prepared.landmarkBuilds(), 1);
}

// Within the memory budget the oldest tables make room for new ones; tables that would not fit
// alone are never built, and those searches stay optimal with the octile bound.
TEST(PathSearchLandmarks, BudgetDropsOldTablesAndRefusesTablesThatCannotFit) {
    std::mt19937 rng(5);
    const GridGraph g = RandomGrid(rng, 30, 30, 0.2, 3);
    const std::size_t one = PathSearch::LandmarkBytesFor(g);
    PathSearch search;
    search.SetLandmarkBudget(2 * one);
    for (const float scale : {1.0f, 2.0f, 3.0f}) search.PrepareLandmarks(g, kAllTags, scale);
    EXPECT_EQ(search.landmarkBuilds(), 3);
    EXPECT_EQ(search.landmarkBytes(), 2 * one);
    // The setting dropped first (scale 1) is built again; the last one used is still there.
    search.Find(g, {Centre(g, 0, 0), Centre(g, 29, 29), kAllTags, 3.0f});
    EXPECT_EQ(search.landmarkBuilds(), 3);
    search.Find(g, {Centre(g, 0, 0), Centre(g, 29, 29), kAllTags, 1.0f});
    EXPECT_EQ(search.landmarkBuilds(), 4);

    PathSearch small;
    small.SetLandmarkBudget(one - 1);
    PathSearch plain;
    plain.SetUseLandmarks(false);
    std::uniform_int_distribution<int> c(0, 29);
    for (int q = 0; q < 10; ++q) {
        const PathQuery query{Centre(g, c(rng), c(rng)), Centre(g, c(rng), c(rng))};
        const Path a = small.Find(g, query);
        const Path b = plain.Find(g, query);
        ASSERT_EQ(a.status, b.status);
        EXPECT_NEAR(a.cost, b.cost, 1e-9 * (1 + b.cost));
    }
    EXPECT_EQ(small.landmarkBuilds(), 0);
    EXPECT_EQ(small.landmarkBytes(), 0u);
}

}  // namespace
}  // namespace engine::nav
