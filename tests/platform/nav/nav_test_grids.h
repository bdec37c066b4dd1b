// Grids drawn as text, an independent path checker and a plain Dijkstra over the same cost
// rule, shared by the pathfinding tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/nav/grid_graph.h"
#include "platform/nav/path_search.h"

namespace engine::nav::testing {

// Rows in order of z (first text row is z = 0). '.' open, '#' unwalkable, '1'..'9' that
// penalty, 'a'..'z' tag 1..26 with no penalty.
inline GridGraph DrawGrid(const std::vector<std::string>& rows, float nodeSize = 1.0f, Vector3 origin = {}) {
    GridGraph g(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), nodeSize, origin);
    for (int z = 0; z < g.depth(); ++z) {
        for (int x = 0; x < g.width(); ++x) {
            const char c = rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
            GridNode n;
            if (c == '#') n.walkable = false;
            if (c >= '1' && c <= '9') n.penalty = static_cast<std::uint32_t>(c - '0');
            if (c >= 'a' && c <= 'z') n.tag = static_cast<std::uint8_t>(c - 'a' + 1);
            g.SetNode({x, z}, n);
        }
    }
    return g;
}

inline Vector3 Centre(const GridGraph& g, int x, int z) { return g.NodeCentre({x, z}); }

inline double StepCost(const GridGraph& g, NodeCoord a, NodeCoord b, double scale) {
    const bool diagonal = a.x != b.x && a.z != b.z;
    const double length = g.nodeSize() * (diagonal ? std::sqrt(2.0) : 1.0);
    const double pa = g.Node(a).penalty;
    const double pb = g.Node(b).penalty;
    return length * (1.0 + scale * (pa + pb) / 2.0);
}

// Checks that consecutive nodes are neighbours the query may enter without cutting a corner,
// and that the reported cost is the sum of the steps.
inline void ExpectValidNodePath(const GridGraph& g, const Path& path, std::uint32_t mask, double scale) {
    ASSERT_FALSE(path.nodes.empty());
    double cost = 0.0;
    for (std::size_t i = 0; i < path.nodes.size(); ++i) {
        const NodeCoord c = path.nodes[i].coord;
        ASSERT_TRUE(g.IsTraversable(c, mask)) << "node " << c.x << "," << c.z;
        EXPECT_EQ(path.nodes[i].tag, g.Node(c).tag);
        EXPECT_EQ(path.nodes[i].penalty, g.Node(c).penalty);
        if (i == 0) continue;
        const NodeCoord p = path.nodes[i - 1].coord;
        ASSERT_LE(std::abs(c.x - p.x), 1);
        ASSERT_LE(std::abs(c.z - p.z), 1);
        ASSERT_FALSE(c == p);
        if (c.x != p.x && c.z != p.z) {
            ASSERT_TRUE(g.IsTraversable({c.x, p.z}, mask) && g.IsTraversable({p.x, c.z}, mask))
                << "corner cut between " << p.x << "," << p.z << " and " << c.x << "," << c.z;
        }
        cost += StepCost(g, p, c, scale);
    }
    EXPECT_NEAR(path.cost, cost, 1e-9 * (1.0 + cost));
}

// Textbook Dijkstra from one node over the same moves and costs; distances to every node
// (infinity where unreachable).
inline std::vector<double> Dijkstra(const GridGraph& g, NodeCoord from, std::uint32_t mask, double scale) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> dist(g.nodeCount(), inf);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[static_cast<std::size_t>(g.Index(from))] = 0.0;
    open.push({0.0, g.Index(from)});
    while (!open.empty()) {
        const auto [d, i] = open.top();
        open.pop();
        if (d > dist[static_cast<std::size_t>(i)]) continue;
        const NodeCoord c = g.Coord(i);
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const NodeCoord n{c.x + dx, c.z + dz};
                if (!g.IsTraversable(n, mask)) continue;
                if (dx != 0 && dz != 0 &&
                    (!g.IsTraversable({c.x + dx, c.z}, mask) || !g.IsTraversable({c.x, c.z + dz}, mask))) {
                    continue;
                }
                const double nd = d + StepCost(g, c, n, scale);
                if (nd < dist[static_cast<std::size_t>(g.Index(n))]) {
                    dist[static_cast<std::size_t>(g.Index(n))] = nd;
                    open.push({nd, g.Index(n)});
                }
            }
        }
    }
    return dist;
}

// A random grid: about `blocked` of the nodes unwalkable, penalties minPenalty..maxPenalty,
// tags 0..3.
inline GridGraph RandomGrid(std::mt19937& rng, int width, int depth, double blocked, int maxPenalty,
                            int minPenalty = 0) {
    GridGraph g(width, depth, 1.0f);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> penalty(minPenalty, maxPenalty);
    std::uniform_int_distribution<int> tag(0, 3);
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
            g.SetNode({x, z}, GridNode{unit(rng) >= blocked, static_cast<std::uint8_t>(tag(rng)),
                                       static_cast<std::uint32_t>(penalty(rng))});
        }
    }
    return g;
}

}  // namespace engine::nav::testing
