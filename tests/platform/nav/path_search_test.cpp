#include "platform/nav/path_search.h"

#include <cmath>
#include <algorithm>
#include <limits>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "tests/platform/nav/nav_test_grids.h"

namespace engine::nav {
namespace {

using testing::Centre;
using testing::Dijkstra;
using testing::DrawGrid;
using testing::ExpectValidNodePath;
using testing::RandomGrid;

const double kSqrt2 = std::sqrt(2.0);

struct WorkedCase {
    const char* name;
    std::vector<std::string> rows;
    NodeCoord from;
    NodeCoord to;
    std::uint32_t mask;
    float scale;
    double cost;
};

class WorkedGrids : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedGrids, FindsTheKnownOptimalCost) {
    const WorkedCase& c = GetParam();
    const GridGraph g = DrawGrid(c.rows);
    PathSearch search;
    const Path path = search.Find(g, {Centre(g, c.from.x, c.from.z), Centre(g, c.to.x, c.to.z), c.mask, c.scale});
    ASSERT_EQ(path.status, PathStatus::Complete);
    EXPECT_NEAR(path.cost, c.cost, 1e-9);
    ExpectValidNodePath(g, path, c.mask, c.scale);
    EXPECT_EQ(path.nodes.front().coord, c.from);
    EXPECT_EQ(path.nodes.back().coord, c.to);
}

const std::vector<std::string> kWall = {".....", ".###.", "....."};
const std::vector<std::string> kMud = {".....", ".999.", "....."};
const std::vector<std::string> kTagged = {".....", ".aaa.", "....."};

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkedGrids,
    ::testing::Values(
        WorkedCase{"Diagonal", {".....", ".....", ".....", ".....", "....."}, {0, 0}, {4, 4}, kAllTags, 1, 4 * kSqrt2},
        WorkedCase{"Straight", {"....."}, {0, 0}, {4, 0}, kAllTags, 1, 4},
        WorkedCase{"SameNode", {"..."}, {1, 0}, {1, 0}, kAllTags, 1, 0},
        // Around the wall; cutting its corners would give 2 + 2 sqrt 2.
        WorkedCase{"NoCornerCutting", kWall, {0, 1}, {4, 1}, kAllTags, 1, 6},
        // Straight through the mud costs 31; around it (corners of mud may be cut) 2 + 2 sqrt 2.
        WorkedCase{"PenaltyDetour", kMud, {0, 1}, {4, 1}, kAllTags, 1, 2 + 2 * kSqrt2},
        WorkedCase{"PenaltyIgnoredAtScaleZero", kMud, {0, 1}, {4, 1}, kAllTags, 0, 4},
        WorkedCase{"PenaltyScaleHalf", {"2222"}, {0, 0}, {3, 0}, kAllTags, 0.5f, 3 * 2},
        WorkedCase{"MaskedTagActsAsWall", kTagged, {0, 1}, {4, 1}, ~(1u << 1), 1, 6},
        WorkedCase{"AllowedTagIsOpen", kTagged, {0, 1}, {4, 1}, kAllTags, 1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathSearch, CostScalesWithNodeSizeAndUsesTheOrigin) {
    const GridGraph g = DrawGrid({".....", ".###.", "....."}, 2.5f, {100, 0, -50});
    const Path path = PathSearch().Find(g, {Centre(g, 0, 1), Centre(g, 4, 1)});
    ASSERT_EQ(path.status, PathStatus::Complete);
    EXPECT_NEAR(path.cost, 6 * 2.5, 1e-9);
    EXPECT_EQ(path.points.front(), Centre(g, 0, 1));
    EXPECT_EQ(path.points.back(), Centre(g, 4, 1));
}

// Random grids with walls, penalties and a tag mask: every query's cost matches Dijkstra, and
// when the destination cannot be reached the path ends on the nearest reachable node. The
// kinds of ground vary with the seed: sparse or dense walls, no penalties, penalties from 0,
// and penalties that never fall below 2 (where the heuristic is scaled up and tight).
class AgainstDijkstra : public ::testing::TestWithParam<unsigned> {};

TEST_P(AgainstDijkstra, OptimalOrNearestReachable) {
    struct Ground {
        double blocked;
        int minPenalty;
        int maxPenalty;
    };
    const Ground grounds[] = {{0.3, 0, 0}, {0.3, 0, 6}, {0.1, 2, 4}, {0.45, 0, 2}};
    const Ground ground = grounds[GetParam() % 4];
    std::mt19937 rng(GetParam());
    std::uniform_int_distribution<int> size(2, 30);
    const GridGraph g = RandomGrid(rng, size(rng), size(rng), ground.blocked, ground.maxPenalty, ground.minPenalty);
    std::uniform_real_distribution<float> ux(0.0f, static_cast<float>(g.width()) - 0.01f);
    std::uniform_real_distribution<float> uz(0.0f, static_cast<float>(g.depth()) - 0.01f);
    const std::uint32_t masks[] = {kAllTags, ~(1u << 2), (1u << 0) | (1u << 1) | (1u << 3)};
    const float scales[] = {1.0f, 0.0f, 2.5f};
    PathSearch search;
    for (int q = 0; q < 40; ++q) {
        const std::uint32_t mask = masks[q % 3];
        const double scale = scales[(q / 3) % 3];
        const PathQuery query{{ux(rng), 0, uz(rng)}, {ux(rng), 0, uz(rng)}, mask, static_cast<float>(scale)};
        const Path path = search.Find(g, query);
        const auto startNode = g.NodeAt(query.start);
        if (!path.found()) {
            // Only when nothing on the grid may be entered.
            for (std::size_t i = 0; i < g.nodeCount(); ++i) {
                ASSERT_FALSE(g.IsTraversable(g.Coord(static_cast<int>(i)), mask));
            }
            continue;
        }
        ExpectValidNodePath(g, path, mask, scale);
        EXPECT_EQ(path.startSnapped, !g.IsTraversable(*startNode, mask));
        const std::vector<double> dist = Dijkstra(g, path.nodes.front().coord, mask, scale);
        const auto destNode = g.NodeAt(query.destination);
        const double destDist = dist[static_cast<std::size_t>(g.Index(*destNode))];
        if (std::isfinite(destDist) && g.IsTraversable(*destNode, mask)) {
            ASSERT_EQ(path.status, PathStatus::Complete) << "query " << q;
            EXPECT_NEAR(path.cost, destDist, 1e-9 * (1 + destDist)) << "query " << q;
            EXPECT_EQ(path.nodes.back().coord, *destNode);
            continue;
        }
        ASSERT_EQ(path.status, PathStatus::Partial) << "query " << q;
        // The reachable node nearest to the destination (ties: lowest index).
        int nearest = -1;
        double nearestSq = 0;
        for (int i = 0; i < static_cast<int>(g.nodeCount()); ++i) {
            if (!std::isfinite(dist[static_cast<std::size_t>(i)])) continue;
            const NodeCoord c = g.Coord(i);
            const double dx = c.x + 0.5 - query.destination.x;
            const double dz = c.z + 0.5 - query.destination.z;
            if (nearest < 0 || dx * dx + dz * dz < nearestSq) {
                nearest = i;
                nearestSq = dx * dx + dz * dz;
            }
        }
        EXPECT_EQ(path.nodes.back().coord, g.Coord(nearest)) << "query " << q;
        EXPECT_NEAR(path.cost, dist[static_cast<std::size_t>(nearest)], 1e-9 * (1 + path.cost));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AgainstDijkstra, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 144u,
                                                                    233u, 377u, 610u, 987u, 1597u));

// Penalties far apart (0 beside tens of millions, some beyond what the packed node word holds)
// and a scale that makes them nearly equal: the open list's bands must stay in order whatever the
// spread of step costs.
TEST(PathSearch, OptimalWithWidelySpreadPenalties) {
    const std::uint32_t penalties[] = {0, 1, 3, 1000, 20'000'000, 40'000'000};
    for (const unsigned seed : {4u, 17u, 256u}) {
        std::mt19937 rng(seed);
        GridGraph g(24, 20, 1.0f);
        std::uniform_int_distribution<int> pick(0, 5);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int z = 0; z < g.depth(); ++z) {
            for (int x = 0; x < g.width(); ++x) {
                g.SetNode({x, z}, GridNode{unit(rng) >= 0.2, 0, penalties[pick(rng)]});
            }
        }
        std::uniform_int_distribution<int> cx(0, g.width() - 1);
        std::uniform_int_distribution<int> cz(0, g.depth() - 1);
        PathSearch search;
        for (int q = 0; q < 30; ++q) {
            const NodeCoord start{cx(rng), cz(rng)};
            const NodeCoord to{cx(rng), cz(rng)};
            if (!g.IsTraversable(start, kAllTags) || !g.IsTraversable(to, kAllTags)) continue;
            const float scale = q % 2 == 0 ? 1.0f : 1e-7f;
            const Path path = search.Find(g, {Centre(g, start.x, start.z), Centre(g, to.x, to.z), kAllTags, scale});
            const double best = Dijkstra(g, start, kAllTags, scale)[static_cast<std::size_t>(g.Index(to))];
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " query " << q);
            if (!std::isfinite(best)) continue;
            ASSERT_EQ(path.status, PathStatus::Complete);
            EXPECT_NEAR(path.cost, best, 1e-9 * (1 + best));
            ExpectValidNodePath(g, path, kAllTags, scale);
        }
    }
}

TEST(PathSearch, PartialPaths) {
    PathSearch search;
    {   // A wall splits the grid: the path stops at the wall, on the row of the destination.
        const GridGraph g = DrawGrid({"..#..", "..#..", "..#.."});
        const Path path = search.Find(g, {Centre(g, 0, 1), Centre(g, 4, 1)});
        EXPECT_EQ(path.status, PathStatus::Partial);
        EXPECT_EQ(path.nodes.back().coord, (NodeCoord{1, 1}));
        EXPECT_NEAR(path.cost, 1.0, 1e-12);
        EXPECT_EQ(path.points.back(), Centre(g, 1, 1));  // not the destination
    }
    {   // Destination on a wall: four nodes tie at distance 1; the lowest index wins.
        const GridGraph g = DrawGrid({".....", "..#..", "....."});
        const Path path = search.Find(g, {Centre(g, 0, 0), Centre(g, 2, 1)});
        EXPECT_EQ(path.status, PathStatus::Partial);
        EXPECT_EQ(path.nodes.back().coord, (NodeCoord{2, 0}));
    }
    {   // Destination outside the grid.
        const GridGraph g = DrawGrid({"....", "....", "...."});
        const Path path = search.Find(g, {Centre(g, 3, 0), {-7.0f, 0, 1.5f}});
        EXPECT_EQ(path.status, PathStatus::Partial);
        EXPECT_EQ(path.nodes.back().coord, (NodeCoord{0, 1}));
        // So far out that every distance would round alike: still the corner towards it.
        const Path far = search.Find(g, {Centre(g, 0, 0), {1e30f, 0, 1e30f}});
        EXPECT_EQ(far.nodes.back().coord, (NodeCoord{3, 2}));
    }
    {   // An end that is not finite: no path, and nothing aimed at.
        LogCapture log;
        const GridGraph g = DrawGrid({"....", "....", "...."});
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        for (const PathQuery& q : {PathQuery{Centre(g, 0, 0), {nan, 0, 1}}, PathQuery{Centre(g, 0, 0), {inf, 0, 1}},
                                   PathQuery{{inf, 0, 0}, Centre(g, 1, 1)}}) {
            const Path path = search.Find(g, q);
            EXPECT_EQ(path.status, PathStatus::Failed);
            EXPECT_TRUE(path.nodes.empty());
        }
        EXPECT_EQ(log.Count(LogLevel::Error, {"not finite"}), 3);
    }
    {   // Destination on a masked tag next to the start.
        const GridGraph g = DrawGrid({"..a.."});
        const Path path = search.Find(g, {Centre(g, 0, 0), Centre(g, 4, 0), ~(1u << 1)});
        EXPECT_EQ(path.status, PathStatus::Partial);
        EXPECT_EQ(path.nodes.back().coord, (NodeCoord{1, 0}));
    }
}

TEST(PathSearch, StartOffTheWalkableGroundSnapsToTheNearestNode) {
    const GridGraph g = DrawGrid({"##...", "##...", "....."});
    const Vector3 start{0.4f, 0, 1.2f};  // inside node (0, 1), a wall; nearest open is (0, 2)
    const Path path = PathSearch().Find(g, {start, Centre(g, 4, 0)});
    ASSERT_EQ(path.status, PathStatus::Complete);
    EXPECT_TRUE(path.startSnapped);
    EXPECT_EQ(path.nodes.front().coord, (NodeCoord{0, 2}));
    ASSERT_GE(path.points.size(), 2u);
    EXPECT_EQ(path.points[0], start);
    EXPECT_EQ(path.points[1], Centre(g, 0, 2));

    const Path outside = PathSearch().Find(g, {{20.0f, 0, 0.5f}, Centre(g, 2, 0)});
    EXPECT_TRUE(outside.startSnapped);
    EXPECT_EQ(outside.nodes.front().coord, (NodeCoord{4, 0}));
}

TEST(PathSearch, FailsOnlyWithoutAnyNodeToEnter) {
    PathSearch search;
    EXPECT_EQ(search.Find(GridGraph(), {}).status, PathStatus::Failed);
    const GridGraph walls = DrawGrid({"##", "##"});
    const Path none = search.Find(walls, {Centre(walls, 0, 0), Centre(walls, 1, 1)});
    EXPECT_EQ(none.status, PathStatus::Failed);
    EXPECT_TRUE(none.points.empty());
    EXPECT_TRUE(none.nodes.empty());
    const GridGraph tagged = DrawGrid({"ab", "ba"});
    EXPECT_EQ(search.Find(tagged, {Centre(tagged, 0, 0), Centre(tagged, 1, 1), 1u}).status, PathStatus::Failed);
}

TEST(PathSearch, PointsRunFromStartToDestinationAndStraightenOpenGround) {
    const GridGraph g(40, 30, 1.0f);
    const Vector3 from{1.2f, 0.0f, 2.7f};
    const Vector3 to{37.9f, 3.0f, 21.1f};
    const Path path = PathSearch().Find(g, {from, to});
    ASSERT_EQ(path.status, PathStatus::Complete);
    ASSERT_EQ(path.points.size(), 2u);  // nothing in the way: one straight line
    EXPECT_EQ(path.points.front(), from);
    EXPECT_EQ(path.points.back(), to);
    EXPECT_GT(path.nodes.size(), 30u);  // the node list is not simplified
}

TEST(PathSearch, SimplificationDoesNotCrossOtherGround) {
    // A band of costlier ground: the straight line would cross it, but the points keep to the
    // penalty runs and turn where the ground changes.
    const GridGraph g = DrawGrid({".........", ".........", "..33333..", ".........", "........."});
    const Path path = PathSearch().Find(g, {Centre(g, 0, 0), Centre(g, 8, 4), kAllTags, 0.1f});
    ASSERT_EQ(path.status, PathStatus::Complete);
    EXPECT_GT(path.points.size(), 2u);
    const Path flat = PathSearch().Find(g, {Centre(g, 0, 0), Centre(g, 8, 4), kAllTags, 0.0f});
    EXPECT_EQ(flat.points.size(), 2u);  // penalties cost nothing: any open line will do
}

// Cuts each straight segment where it crosses node borders (grids of node size 1 at the
// origin) and prices each piece by the ground under it. Every piece lies on ground the query may
// enter, off the node path only on ground of the segment's own penalty, a corner is passed only
// between two open nodes, and the whole walk costs no more than the node path.
void ExpectPointsKeepCost(const GridGraph& g, const Path& path, std::uint32_t mask, double scale) {
    std::set<std::pair<int, int>> onPath;
    for (const PathNode& n : path.nodes) onPath.insert({n.coord.x, n.coord.z});
    double walked = 0.0;
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "segment " << i);
        const double ax = path.points[i - 1].x, az = path.points[i - 1].z;
        const double dx = path.points[i].x - ax, dz = path.points[i].z - az;
        std::vector<double> cuts = {0.0, 1.0};
        for (int k = static_cast<int>(std::ceil(std::min(ax, ax + dx))); k <= std::max(ax, ax + dx); ++k) {
            if (dx != 0) cuts.push_back((k - ax) / dx);
        }
        for (int k = static_cast<int>(std::ceil(std::min(az, az + dz))); k <= std::max(az, az + dz); ++k) {
            if (dz != 0) cuts.push_back((k - az) / dz);
        }
        std::sort(cuts.begin(), cuts.end());
        auto cellAt = [&](double t) {
            return NodeCoord{static_cast<int>(std::floor(ax + dx * t)), static_cast<int>(std::floor(az + dz * t))};
        };
        const std::uint32_t own = g.Node(cellAt(0)).penalty;
        const double length = std::hypot(dx, dz);
        std::optional<NodeCoord> prev;
        for (std::size_t c = 1; c < cuts.size(); ++c) {
            if (cuts[c] - cuts[c - 1] < 1e-12 || cuts[c - 1] < 0 || cuts[c] > 1) continue;
            const NodeCoord cell = cellAt((cuts[c - 1] + cuts[c]) / 2);
            ASSERT_TRUE(g.IsTraversable(cell, mask)) << "crosses closed node " << cell.x << "," << cell.z;
            if (scale > 0 && !onPath.count({cell.x, cell.z})) {
                EXPECT_EQ(g.Node(cell).penalty, own) << "leaves the path onto other ground " << cell.x << "," << cell.z;
            }
            if (prev && prev->x != cell.x && prev->z != cell.z) {
                ASSERT_TRUE(g.IsTraversable({cell.x, prev->z}, mask) && g.IsTraversable({prev->x, cell.z}, mask))
                    << "slips past a corner at " << cell.x << "," << cell.z;
            }
            prev = cell;
            walked += length * (cuts[c] - cuts[c - 1]) * (1.0 + scale * g.Node(cell).penalty);
        }
    }
    EXPECT_LE(walked, path.cost + 1e-9 * (1 + path.cost));
}

TEST(PathSearch, SimplifiedPointsNeverCostMoreThanTheNodePath) {
    for (const unsigned seed : {7u, 11u, 19u, 42u, 99u, 123u}) {
        std::mt19937 rng(seed);
        const GridGraph g = RandomGrid(rng, 30, 30, 0.2, seed % 2 == 0 ? 0 : 3);
        std::uniform_int_distribution<int> cell(0, 29);
        PathSearch search;
        for (int q = 0; q < 20; ++q) {
            const PathQuery query{Centre(g, cell(rng), cell(rng)), Centre(g, cell(rng), cell(rng)), kAllTags,
                                  q % 4 == 0 ? 0.0f : 1.0f};
            const Path path = search.Find(g, query);
            if (path.status != PathStatus::Complete || path.startSnapped) continue;
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " query " << q);
            ExpectPointsKeepCost(g, path, query.traversableTags, query.penaltyScale);
        }
    }
}

TEST(PathSearch, DeterministicAcrossRunsAndReusedBuffers) {
    std::mt19937 rng(2024);
    const GridGraph big = RandomGrid(rng, 64, 48, 0.25, 4);
    const GridGraph small = RandomGrid(rng, 9, 7, 0.2, 2);
    std::uniform_real_distribution<float> u(0.0f, 48.0f);
    std::vector<PathQuery> queries;
    for (int i = 0; i < 30; ++i) queries.push_back({{u(rng), 0, u(rng)}, {u(rng), 0, u(rng)}});

    PathSearch warm;  // alternates grids of different sizes, reusing its arrays
    for (const PathQuery& q : queries) {
        const Path a = warm.Find(big, q);
        const Path b = PathSearch().Find(big, q);
        const Path c = warm.Find(small, {q.start * 0.1f, q.destination * 0.1f});
        const Path d = PathSearch().Find(small, {q.start * 0.1f, q.destination * 0.1f});
        EXPECT_EQ(a.nodes, b.nodes);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.cost, b.cost);
        EXPECT_EQ(c.nodes, d.nodes);
        EXPECT_EQ(c.points, d.points);
    }
}

TEST(PathSearch, NegativeOrNonFinitePenaltyScaleCountsAsZero) {
    const GridGraph g = DrawGrid({".....", ".999.", "....."});
    for (const float scale : {-3.0f, std::nanf(""), INFINITY}) {
        const Path path = PathSearch().Find(g, {Centre(g, 0, 1), Centre(g, 4, 1), kAllTags, scale});
        EXPECT_NEAR(path.cost, 4.0, 1e-12) << scale;
    }
}

}  // namespace
}  // namespace engine::nav
