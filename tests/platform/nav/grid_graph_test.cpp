#include "platform/nav/grid_graph.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/debug.h"

namespace engine::nav {
namespace {

TEST(GridGraph, WorldPositionsMapToNodesAndBack) {
    const GridGraph g(4, 3, 2.0f, {10.0f, 5.0f, -4.0f});
    EXPECT_EQ(g.NodeAt({10.0f, 0, -4.0f}), (NodeCoord{0, 0}));  // the corner belongs to node 0
    EXPECT_EQ(g.NodeAt({13.9f, 0, -0.1f}), (NodeCoord{1, 1}));
    EXPECT_EQ(g.NodeAt({17.99f, 99, 1.99f}), (NodeCoord{3, 2}));  // height ignored
    EXPECT_FALSE(g.NodeAt({18.0f, 0, 0.0f}));                     // far edge is outside
    EXPECT_FALSE(g.NodeAt({9.99f, 0, 0.0f}));
    EXPECT_FALSE(g.NodeAt({12.0f, 0, 2.0f}));
    EXPECT_FALSE(g.NodeAt({std::nanf(""), 0, 0.0f}));
    EXPECT_FALSE(g.NodeAt({INFINITY, 0, 0.0f}));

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
    EXPECT_EQ(g.TagByName("Water"), 7);
    EXPECT_FALSE(g.TagByName("Road"));
}

TEST(GridGraph, TracksTheLowestWalkablePenalty) {
    GridGraph g(3, 1, 1.0f);
    EXPECT_EQ(g.minWalkablePenalty(), 0u);
    g.SetPenalty({0, 0}, 4);
    g.SetPenalty({1, 0}, 2);
    EXPECT_EQ(g.minWalkablePenalty(), 0u);  // node 2 still at 0
    g.SetPenalty({2, 0}, 6);
    EXPECT_EQ(g.minWalkablePenalty(), 2u);
    g.SetWalkable({1, 0}, false);  // unwalkable nodes are never entered
    EXPECT_EQ(g.minWalkablePenalty(), 4u);
    g.SetNode({1, 0}, GridNode{true, 0, 1});
    EXPECT_EQ(g.minWalkablePenalty(), 1u);
    for (int x = 0; x < 3; ++x) g.SetWalkable({x, 0}, false);
    EXPECT_EQ(g.minWalkablePenalty(), 0u);
    g.SetWalkable({2, 0}, true);
    EXPECT_EQ(g.minWalkablePenalty(), 6u);
}

}  // namespace
}  // namespace engine::nav
