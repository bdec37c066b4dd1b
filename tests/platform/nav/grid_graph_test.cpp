/*
 * Checks the grid that path searches run on: how world positions map to nodes, how bad shapes and
 * bad edits are refused with a logged error, and how edits keep the derived data in step. Each
 * test builds its own grids, so no state passes between tests. Within a test the order of edits
 * matters, because later expectations build on the state left by earlier ones.
 */
#include "platform/nav/grid_graph.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/debug.h"

namespace engine::nav {
namespace {

TEST(GridGraph, WorldPositionsMapToNodesAndBack) {
    // The origin is the low corner, so this grid spans x 10 to 18 and z -4 to 2. For x = 13.9,
    // (13.9 - 10) / 2 = 1.95, which rounds down to node 1.
    const GridGraph g(4, 3, 2.0f, {10.0f, 5.0f, -4.0f});
    EXPECT_EQ(g.NodeAt({10.0f, 0, -4.0f}), (NodeCoord{0, 0}));  // the corner belongs to node 0
    EXPECT_EQ(g.NodeAt({13.9f, 0, -0.1f}), (NodeCoord{1, 1}));
    EXPECT_EQ(g.NodeAt({17.99f, 99, 1.99f}), (NodeCoord{3, 2}));  // height ignored
    EXPECT_FALSE(g.NodeAt({18.0f, 0, 0.0f}));                     // far edge is outside
    EXPECT_FALSE(g.NodeAt({9.99f, 0, 0.0f}));
    EXPECT_FALSE(g.NodeAt({12.0f, 0, 2.0f}));
    EXPECT_FALSE(g.NodeAt({std::nanf(""), 0, 0.0f}));
    EXPECT_FALSE(g.NodeAt({INFINITY, 0, 0.0f}));

    // Each axis clamps on its own, and NaN goes to 0. Values like 1e30 must be limited before
    // conversion to int, which is undefined for a float out of range.
    EXPECT_EQ(g.ClampedNodeAt({-100.0f, 0, 100.0f}), (NodeCoord{0, 2}));
    EXPECT_EQ(g.ClampedNodeAt({1e30f, 0, -1e30f}), (NodeCoord{3, 0}));
    EXPECT_EQ(g.ClampedNodeAt({std::nanf(""), 0, std::nanf("")}), (NodeCoord{0, 0}));
    EXPECT_EQ(g.ClampedNodeAt({15.0f, 0, -1.0f}), (NodeCoord{2, 1}));

    EXPECT_EQ(g.NodeCentre({0, 0}), (Vector3{11.0f, 5.0f, -3.0f}));
    EXPECT_EQ(g.NodeCentre({3, 2}), (Vector3{17.0f, 5.0f, 1.0f}));
    for (int z = 0; z < g.depth(); ++z) {
        for (int x = 0; x < g.width(); ++x) EXPECT_EQ(g.NodeAt(g.NodeCentre({x, z})), (NodeCoord{x, z}));
    }
}

TEST(GridGraph, InvalidShapesGiveAnEmptyGrid) {
    // In the last shape each side fits an int, but the product, 2^32 nodes, overflows 32 bits.
    for (const auto& [w, d, size] : {std::tuple{-1, 3, 1.0f}, {3, 3, 0.0f}, {3, 3, -2.0f}, {3, 3, std::nanf("")},
                                     {1 << 16, 1 << 16, 1.0f}}) {
        LogCapture log;
        const GridGraph g(w, d, size);
        EXPECT_EQ(g.nodeCount(), 0u);
        EXPECT_TRUE(log.Has(LogLevel::Error, {"GridGraph"}));
        EXPECT_FALSE(g.NodeAt({0, 0, 0}));
        EXPECT_FALSE(g.Node({0, 0}).walkable);
    }
}

TEST(GridGraph, NodesOutsideReadClosedAndBadEditsAreLoggedAndSkipped) {
    GridGraph g(3, 2, 1.0f);
    LogCapture log;
    EXPECT_FALSE(g.Node({3, 0}).walkable);
    EXPECT_FALSE(g.IsTraversable({-1, 0}, kAllTags));
    g.SetNode({0, 2}, GridNode{});
    g.SetPenalty({5, 5}, 3);
    g.SetTag({1, 1}, 32);
    g.SetNode({1, 1}, GridNode{true, 40, 0});
    g.SetTagName(-1, "x");
    // One error per refused setter; the two reads outside the grid add none.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    EXPECT_EQ(g.Node({1, 1}), GridNode{});

    g.SetTag({1, 1}, 31);
    EXPECT_TRUE(g.IsTraversable({1, 1}, 1u << 31));
    EXPECT_FALSE(g.IsTraversable({1, 1}, ~(1u << 31)));
    g.SetWalkable({1, 1}, false);
    EXPECT_FALSE(g.IsTraversable({1, 1}, kAllTags));
}

TEST(GridGraph, TagNames) {
    GridGraph g(1, 1, 1.0f);
    g.SetTagName(0, "Open");
    g.SetTagName(31, "Water");
    g.SetTagName(7, "Water");
    EXPECT_EQ(g.TagName(0), "Open");
    EXPECT_EQ(g.TagName(5), "");
    EXPECT_EQ(g.TagName(32), "");
    // With a duplicate name the lowest tag wins, even though 31 was named first.
    EXPECT_EQ(g.TagByName("Water"), 7);
    EXPECT_FALSE(g.TagByName("Road"));
}

TEST(GridGraph, TracksTheLowestAndHighestWalkablePenalty) {
    GridGraph g(3, 1, 1.0f);
    auto expectRange = [&](std::uint32_t lo, std::uint32_t hi) {
        EXPECT_EQ(g.minWalkablePenalty(), lo);
        EXPECT_EQ(g.maxWalkablePenalty(), hi);
    };
    expectRange(0, 0);
    g.SetPenalty({0, 0}, 4);
    g.SetPenalty({1, 0}, 2);
    expectRange(0, 4);  // node 2 still at 0
    g.SetPenalty({2, 0}, 6);
    expectRange(2, 6);
    g.SetWalkable({1, 0}, false);  // unwalkable nodes are never entered
    expectRange(4, 6);
    g.SetNode({1, 0}, GridNode{true, 0, 1});
    expectRange(1, 6);
    // Penalties 4 and 1 remain, so the maximum has to fall as well as rise.
    g.SetWalkable({2, 0}, false);  // the only node at the highest penalty goes
    expectRange(1, 4);
    for (int x = 0; x < 3; ++x) g.SetWalkable({x, 0}, false);
    expectRange(0, 0);
    // A closed node keeps its penalty, so 6 returns on reopening.
    g.SetWalkable({2, 0}, true);
    expectRange(6, 6);
}

TEST(GridGraph, PackedNodesFollowEveryEdit) {
    GridGraph g(4, 1, 1.0f);
    g.SetNode({0, 0}, GridNode{true, 5, 300});
    g.SetNode({1, 0}, GridNode{false, 7, 2});
    g.SetNode({2, 0}, GridNode{true, 31, 0xFFFFFFu + 1});  // too large for the packed word
    g.SetTag({3, 0}, 9);
    // Fetched once and read again after later edits, so edits must update the words in place.
    const std::uint32_t* packed = g.packedNodes();
    // The tag sits in the low byte with the penalty above it: 5 + 300 * 256 = 76805.
    EXPECT_EQ(packed[0], 5u | 300u << 8);
    EXPECT_EQ(packed[1], GridGraph::kUnwalkableCode | 2u << 8);
    EXPECT_EQ(packed[2], 31u | GridGraph::kPackedPenaltyOverflow << 8);
    EXPECT_EQ(packed[3], 9u);
    g.SetWalkable({1, 0}, true);  // its tag comes back
    g.SetPenalty({2, 0}, 12);
    EXPECT_EQ(packed[1], 7u | 2u << 8);
    EXPECT_EQ(packed[2], 31u | 12u << 8);
    const GridGraph copy = g;
    EXPECT_EQ(copy.packedNodes()[0], packed[0]);
}

}  // namespace
}  // namespace engine::nav
