// Grid path search speed: our A* (engine::nav::PathSearch) beside Boost.Graph's astar_search on
// the same grids, the same moves (8 neighbours, no corner cutting) and the same step costs.
//
//   nav_bench                 Google Benchmark: time per search for both, per grid
//   nav_bench --compare       checks that both find the same cost for every start/goal pair,
//                             then prints one line per grid:
//                               speedup GRID RATIO octile RATIO expanded OURS OCTILE PEER
//                             RATIO is the peer's time divided by ours (with the landmark bound),
//                             the second RATIO the same with our search on the peer's octile
//                             bound, so the two tell how much comes from the search itself and
//                             how much from the bound; then the nodes each side expanded over all
//                             pairs (ours, ours with the octile bound, the peer). Exit status 1
//                             when any cost differs
//
// Grids (fixed seeds): open ground, 30% random obstacles with penalties, a braided maze with
// penalties, and patchy terrain (penalty blocks with a few obstacles), at 256, 512 and 1024
// nodes a side. Start/goal pairs are random nodes of the largest connected region.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/graph/astar_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>

#include "platform/nav/grid_graph.h"
#include "platform/nav/path_search.h"
#include "platform/nav/pathfinder.h"
#include "platform/nav/terrain_legend.h"
#include "tests/support/allocation_counter.h"

#ifndef CALLSIGN_SOURCE_DIR
#define CALLSIGN_SOURCE_DIR "."
#endif

namespace {

using engine::nav::GridGraph;
using engine::nav::GridNode;
using engine::nav::kAllTags;
using engine::nav::NodeCoord;
using engine::nav::Path;
using engine::nav::PathQuery;
using engine::nav::PathSearch;

constexpr float kPenaltyScale = 1.0f;
constexpr int kPairs = 24;

// ---- grids -------------------------------------------------------------------------------

GridGraph OpenGrid(int n, std::mt19937&) { return GridGraph(n, n, 1.0f); }

GridGraph RandomGrid(int n, std::mt19937& rng) {
    GridGraph g(n, n, 1.0f);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> penalty(0, 3);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            g.SetNode({x, z}, GridNode{unit(rng) >= 0.3, 0, static_cast<std::uint32_t>(penalty(rng))});
        }
    }
    return g;
}

// Recursive-backtracker maze with corridors one node wide, then 10% of the inner walls
// knocked out so that routes have alternatives; penalties 0..2 on open nodes.
GridGraph MazeGrid(int n, std::mt19937& rng) {
    GridGraph g(n, n, 1.0f);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) g.SetWalkable({x, z}, false);
    }
    const int cells = (n - 1) / 2;
    std::vector<char> seen(static_cast<std::size_t>(cells) * cells, 0);
    std::vector<std::pair<int, int>> stack = {{0, 0}};
    seen[0] = 1;
    g.SetWalkable({1, 1}, true);
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!stack.empty()) {
        const auto [cx, cz] = stack.back();
        int options[4];
        int count = 0;
        for (int d = 0; d < 4; ++d) {
            const int nx = cx + dirs[d][0];
            const int nz = cz + dirs[d][1];
            if (nx >= 0 && nz >= 0 && nx < cells && nz < cells && !seen[static_cast<std::size_t>(nz) * cells + nx]) {
                options[count++] = d;
            }
        }
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        const int d = options[std::uniform_int_distribution<int>(0, count - 1)(rng)];
        const int nx = cx + dirs[d][0];
        const int nz = cz + dirs[d][1];
        seen[static_cast<std::size_t>(nz) * cells + nx] = 1;
        g.SetWalkable({2 * cx + 1 + dirs[d][0], 2 * cz + 1 + dirs[d][1]}, true);
        g.SetWalkable({2 * nx + 1, 2 * nz + 1}, true);
        stack.push_back({nx, nz});
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> penalty(0, 2);
    for (int z = 1; z < n - 1; ++z) {
        for (int x = 1; x < n - 1; ++x) {
            if (!g.Node({x, z}).walkable && (x % 2 == 1 || z % 2 == 1) && unit(rng) < 0.1) g.SetWalkable({x, z}, true);
            if (g.Node({x, z}).walkable) g.SetPenalty({x, z}, static_cast<std::uint32_t>(penalty(rng)));
        }
    }
    return g;
}

// Blocks of 8 x 8 nodes with one penalty each (0..5), and 8% scattered obstacles.
GridGraph TerrainGrid(int n, std::mt19937& rng) {
    GridGraph g(n, n, 1.0f);
    const int blocks = (n + 7) / 8;
    std::vector<int> blockPenalty(static_cast<std::size_t>(blocks) * blocks);
    std::uniform_int_distribution<int> penalty(0, 5);
    for (int& p : blockPenalty) p = penalty(rng);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            g.SetNode({x, z}, GridNode{unit(rng) >= 0.08, 0,
                                       static_cast<std::uint32_t>(
                                           blockPenalty[static_cast<std::size_t>(z / 8) * blocks + x / 8])});
        }
    }
    return g;
}

// Nodes of the largest region reachable under the search's moves.
std::vector<int> LargestRegion(const GridGraph& g) {
    const int w = g.width();
    std::vector<int> label(g.nodeCount(), -1);
    std::vector<int> best;
    std::vector<int> current;
    for (int seed = 0; seed < static_cast<int>(g.nodeCount()); ++seed) {
        if (label[static_cast<std::size_t>(seed)] >= 0 || !g.NodeByIndex(seed).walkable) continue;
        current.clear();
        current.push_back(seed);
        label[static_cast<std::size_t>(seed)] = seed;
        for (std::size_t head = 0; head < current.size(); ++head) {
            const NodeCoord c = g.Coord(current[head]);
            for (int dz = -1; dz <= 1; ++dz) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const NodeCoord nb{c.x + dx, c.z + dz};
                    if ((dx == 0 && dz == 0) || !g.IsTraversable(nb, kAllTags)) continue;
                    if (dx != 0 && dz != 0 &&
                        (!g.IsTraversable({c.x + dx, c.z}, kAllTags) || !g.IsTraversable({c.x, c.z + dz}, kAllTags))) {
                        continue;
                    }
                    const int i = nb.z * w + nb.x;
                    if (label[static_cast<std::size_t>(i)] >= 0) continue;
                    label[static_cast<std::size_t>(i)] = seed;
                    current.push_back(i);
                }
            }
        }
        if (current.size() > best.size()) best = current;
    }
    return best;
}

// ---- the peer: Boost.Graph over the same moves and costs ----------------------------------

struct EdgeCost {
    double weight;
};
using BoostGraph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, EdgeCost>;
using BoostVertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

// Step cost exactly as PathSearch computes it.
double StepCost(const GridGraph& g, int a, int b, bool diagonal) {
    const double k = kPenaltyScale;
    const double half = 0.5 * g.nodeSize() * (diagonal ? 1.41421356237309504880 : 1.0);
    return half * ((1.0 + k * g.NodeByIndex(a).penalty) + (1.0 + k * g.NodeByIndex(b).penalty));
}

// g++ 12 reports a false out-of-bounds write inside the CSR constructor's vectors.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
BoostGraph MakeBoostGraph(const GridGraph& g) {
    std::vector<std::pair<int, int>> edges;
    std::vector<EdgeCost> costs;
    const int w = g.width();
    for (int i = 0; i < static_cast<int>(g.nodeCount()); ++i) {
        const NodeCoord c = g.Coord(i);
        if (!g.IsTraversable(c, kAllTags)) continue;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const NodeCoord nb{c.x + dx, c.z + dz};
                if ((dx == 0 && dz == 0) || !g.IsTraversable(nb, kAllTags)) continue;
                const bool diagonal = dx != 0 && dz != 0;
                if (diagonal &&
                    (!g.IsTraversable({c.x + dx, c.z}, kAllTags) || !g.IsTraversable({c.x, c.z + dz}, kAllTags))) {
                    continue;
                }
                const int j = nb.z * w + nb.x;
                edges.emplace_back(i, j);
                costs.push_back({StepCost(g, i, j, diagonal)});
            }
        }
    }
    return BoostGraph(boost::edges_are_sorted, edges.begin(), edges.end(), costs.begin(), g.nodeCount());
}
#pragma GCC diagnostic pop

class OctileHeuristic : public boost::astar_heuristic<BoostGraph, double> {
public:
    OctileHeuristic(int width, int goal, double scale) : width_(width), gx_(goal % width), gz_(goal / width), scale_(scale) {}
    double operator()(BoostVertex v) const {
        const int ax = std::abs(static_cast<int>(v) % width_ - gx_);
        const int az = std::abs(static_cast<int>(v) / width_ - gz_);
        const int lo = std::min(ax, az);
        const int hi = std::max(ax, az);
        return scale_ * ((hi - lo) + 1.41421356237309504880 * lo);
    }

private:
    int width_;
    int gx_;
    int gz_;
    double scale_;
};

struct GoalReached {};

// Counts the vertices the peer takes from its queue, and stops it at the goal.
class StopAtGoal : public boost::default_astar_visitor {
public:
    StopAtGoal(BoostVertex goal, std::int64_t* examined) : goal_(goal), examined_(examined) {}
    void examine_vertex(BoostVertex v, const BoostGraph&) const {
        ++*examined_;
        if (v == goal_) throw GoalReached{};
    }

private:
    BoostVertex goal_;
    std::int64_t* examined_;
};

struct BoostSearch {
    std::vector<BoostVertex> predecessor;
    std::vector<double> distance;
    std::int64_t examined = 0;  // vertices taken from the queue over all runs

    // Cost of the cheapest path, or infinity.
    double Run(const BoostGraph& bg, const GridGraph& g, int start, int goal) {
        predecessor.resize(boost::num_vertices(bg));
        distance.resize(boost::num_vertices(bg));
        const double hScale = g.nodeSize() * (1.0 + kPenaltyScale * g.minWalkablePenalty());
        const auto index = boost::get(boost::vertex_index, bg);
        try {
            boost::astar_search(bg, static_cast<BoostVertex>(start), OctileHeuristic(g.width(), goal, hScale),
                                boost::predecessor_map(boost::make_iterator_property_map(predecessor.begin(), index))
                                    .distance_map(boost::make_iterator_property_map(distance.begin(), index))
                                    .weight_map(boost::get(&EdgeCost::weight, bg))
                                    .visitor(StopAtGoal(static_cast<BoostVertex>(goal), &examined)));
        } catch (const GoalReached&) {
            return distance[static_cast<std::size_t>(goal)];
        }
        return INFINITY;
    }
};

// ---- data sets ---------------------------------------------------------------------------

struct DataSet {
    GridGraph grid;
    BoostGraph peer;
    std::vector<PathQuery> queries;
    std::vector<std::pair<int, int>> pairs;  // node indices
};

struct GridCase {
    std::string name;
    int size;
    std::function<GridGraph(int, std::mt19937&)> make;
    unsigned seed;
};

std::vector<GridCase> Cases() {
    std::vector<GridCase> cases = {{"open256", 256, OpenGrid, 1}};
    for (const int n : {256, 512, 1024}) {
        const std::string s = std::to_string(n);
        cases.push_back({"random" + s, n, RandomGrid, 100u + static_cast<unsigned>(n)});
        cases.push_back({"maze" + s, n, MazeGrid, 200u + static_cast<unsigned>(n)});
        cases.push_back({"terrain" + s, n, TerrainGrid, 300u + static_cast<unsigned>(n)});
    }
    return cases;
}

const DataSet& Data(const GridCase& gridCase) {
    static std::map<std::string, std::unique_ptr<DataSet>> cache;
    auto& slot = cache[gridCase.name];
    if (slot) return *slot;
    std::mt19937 rng(gridCase.seed);
    GridGraph grid = gridCase.make(gridCase.size, rng);
    const std::vector<int> region = LargestRegion(grid);
    std::uniform_int_distribution<std::size_t> pick(0, region.size() - 1);
    std::vector<PathQuery> queries;
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < kPairs; ++i) {
        const int a = region[pick(rng)];
        const int b = region[pick(rng)];
        pairs.emplace_back(a, b);
        queries.push_back({grid.NodeCentre(grid.Coord(a)), grid.NodeCentre(grid.Coord(b)), kAllTags, kPenaltyScale});
    }
    BoostGraph peer = MakeBoostGraph(grid);
    slot = std::make_unique<DataSet>(DataSet{std::move(grid), std::move(peer), std::move(queries), std::move(pairs)});
    return *slot;
}

// ---- Google Benchmark --------------------------------------------------------------------

// The demo map's grid, as the pathfinding manager loads it.
const GridGraph& DemoGrid() {
    static const GridGraph grid =
        engine::nav::LoadGridGraph(CALLSIGN_SOURCE_DIR "/data/maps/demo/terrain.png", CALLSIGN_SOURCE_DIR "/data/maps/demo/terrain.json")
            .value_or(GridGraph{});
    return grid;
}

// A path request through the Pathfinder on the demo map, answered at the next Pump and kept by
// the requester, as an agent does: time and heap allocations per request once warm.
void BM_DemoPathRequest(benchmark::State& state) {
    const GridGraph& grid = DemoGrid();
    if (grid.nodeCount() == 0) {
        state.SkipWithError("the demo map does not load");
        return;
    }
    engine::nav::Pathfinder pathfinder(grid);
    pathfinder.PrepareLandmarks(kAllTags, kPenaltyScale);
    const std::vector<int> region = LargestRegion(grid);
    std::mt19937 rng(9);
    std::uniform_int_distribution<std::size_t> pick(0, region.size() - 1);
    std::vector<PathQuery> queries;
    for (int i = 0; i < kPairs; ++i) {
        queries.push_back({grid.NodeCentre(grid.Coord(region[pick(rng)])), grid.NodeCentre(grid.Coord(region[pick(rng)])),
                           kAllTags, kPenaltyScale});
    }
    Path kept;
    auto request = [&](const PathQuery& q) {
        pathfinder.RequestPath(q, [&kept](const Path& path) { kept = path; });
        pathfinder.Pump();
    };
    for (const PathQuery& q : queries) request(q);  // warm-up: buffers grown
    std::size_t i = 0;
    const auto before = testing_support::AllocationCount();
    for (auto _ : state) {
        request(queries[i]);
        benchmark::DoNotOptimize(kept.cost);
        i = (i + 1) % queries.size();
    }
    state.counters["allocs/request"] = static_cast<double>(testing_support::AllocationCount() - before) /
                                       static_cast<double>(state.iterations());
}

// What loading the demo map's pathfinder costs now that it builds the landmark tables (the
// work a first request did on the main thread before).
void BM_DemoPathfinderLoad(benchmark::State& state) {
    const GridGraph& grid = DemoGrid();
    for (auto _ : state) {
        engine::nav::Pathfinder pathfinder(grid);
        pathfinder.PrepareLandmarks(kAllTags, kPenaltyScale);
        benchmark::DoNotOptimize(pathfinder.landmarkBytes());
    }
}

void RegisterAll() {
    benchmark::RegisterBenchmark("nav_request/demo", BM_DemoPathRequest)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("nav_load/demo", BM_DemoPathfinderLoad)->Unit(benchmark::kMillisecond);
    for (const GridCase& gridCase : Cases()) {
        benchmark::RegisterBenchmark(("nav_astar/" + gridCase.name).c_str(), [gridCase](benchmark::State& state) {
            const DataSet& data = Data(gridCase);
            PathSearch search;
            search.PrepareLandmarks(data.grid, kAllTags, kPenaltyScale);
            Path path;
            std::size_t i = 0;
            std::int64_t expanded = 0;
            for (auto _ : state) {
                search.Find(data.grid, data.queries[i], path);
                benchmark::DoNotOptimize(path.cost);
                expanded += path.expandedNodes;
                i = (i + 1) % data.queries.size();
            }
            state.SetItemsProcessed(state.iterations());
            state.counters["expanded/s"] = benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
        })->Unit(benchmark::kMicrosecond);
        // Our graph set-up beside the peer's graph construction: the landmark tables a search
        // builds for the benchmark's setting (outside nav_astar's timed loop, which reuses them).
        benchmark::RegisterBenchmark(("nav_prepare/" + gridCase.name).c_str(), [gridCase](benchmark::State& state) {
            const DataSet& data = Data(gridCase);
            std::size_t bytes = 0;
            for (auto _ : state) {
                PathSearch search;
                search.PrepareLandmarks(data.grid, kAllTags, kPenaltyScale);
                bytes = search.landmarkBytes();
                benchmark::DoNotOptimize(bytes);
            }
            state.counters["table_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("boost_astar/" + gridCase.name).c_str(), [gridCase](benchmark::State& state) {
            const DataSet& data = Data(gridCase);
            BoostSearch search;
            std::size_t i = 0;
            for (auto _ : state) {
                benchmark::DoNotOptimize(search.Run(data.peer, data.grid, data.pairs[i].first, data.pairs[i].second));
                i = (i + 1) % data.pairs.size();
            }
            state.SetItemsProcessed(state.iterations());
        })->Unit(benchmark::kMicrosecond);
    }
}

// ---- --compare ---------------------------------------------------------------------------

double Seconds(const std::function<void()>& run) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

int Compare() {
    bool allSame = true;
    for (const GridCase& gridCase : Cases()) {
        const DataSet& data = Data(gridCase);
        PathSearch ours;
        ours.PrepareLandmarks(data.grid, kAllTags, kPenaltyScale);  // set-up, as the peer's graph is
        PathSearch octile;  // our search on the peer's heuristic
        octile.SetUseLandmarks(false);
        BoostSearch peer;
        Path path;
        std::int64_t oursExpanded = 0;
        std::int64_t octileExpanded = 0;
        // Costs first, pair by pair, for both of ours against the peer.
        for (std::size_t i = 0; i < data.pairs.size(); ++i) {
            const double peerCost = peer.Run(data.peer, data.grid, data.pairs[i].first, data.pairs[i].second);
            for (PathSearch* search : {&ours, &octile}) {
                search->Find(data.grid, data.queries[i], path);
                (search == &ours ? oursExpanded : octileExpanded) += path.expandedNodes;
                const bool same = path.status == engine::nav::PathStatus::Complete &&
                                  std::abs(path.cost - peerCost) <= 1e-9 * (1.0 + peerCost);
                if (!same) {
                    std::printf("mismatch %s pair %zu%s: ours %.12f, peer %.12f\n", gridCase.name.c_str(), i,
                                search == &ours ? "" : " (octile)", path.cost, peerCost);
                    allSame = false;
                }
            }
        }
        const std::int64_t peerExpanded = peer.examined;
        // Then time: the best of three rounds over all pairs for each.
        double oursTime = INFINITY;
        double octileTime = INFINITY;
        double peerTime = INFINITY;
        auto all = [&](PathSearch& search) {
            return Seconds([&] {
                for (const PathQuery& q : data.queries) {
                    search.Find(data.grid, q, path);
                    benchmark::DoNotOptimize(path.cost);
                }
            });
        };
        for (int round = 0; round < 3; ++round) {
            oursTime = std::min(oursTime, all(ours));
            octileTime = std::min(octileTime, all(octile));
            peerTime = std::min(peerTime, Seconds([&] {
                                    for (const auto& [a, b] : data.pairs) benchmark::DoNotOptimize(peer.Run(data.peer, data.grid, a, b));
                                }));
        }
        std::printf("speedup %s %.2f octile %.2f expanded %lld %lld %lld\n", gridCase.name.c_str(), peerTime / oursTime,
                    peerTime / octileTime, static_cast<long long>(oursExpanded), static_cast<long long>(octileExpanded),
                    static_cast<long long>(peerExpanded));
        std::fflush(stdout);
    }
    return allSame ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--compare") == 0) return Compare();
    }
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
