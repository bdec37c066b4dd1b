// A* search over a GridGraph, the kit's path query and its result. A PathSearch keeps its
// open list and per-node arrays between queries, so once they have grown to the grid's size and
// the open list's busiest band (after a few searches) it allocates nothing but the result's own
// vectors (none when a Path is reused). It is not thread-safe: use one per thread (the
// Pathfinder does).
//
// Moves: 8-connected. A diagonal step is allowed only when both orthogonal nodes beside it
// are traversable for the query, so a path never cuts the corner of a blocked node.
//
// Cost rule: a step between neighbouring nodes a and b costs
//     length x (1 + penaltyScale x (penalty(a) + penalty(b)) / 2)
// where length is the step's world length (nodeSize, or nodeSize x sqrt(2) diagonally): half of
// the step lies in each node, and each node's ground multiplies the distance covered on it by
// 1 + penaltyScale x penalty. A path's cost is the sum of its steps, from the centre of its
// first node to the centre of its last. Steps cost the same both ways. The heuristic is the
// larger of two lower bounds on the cost left: the octile distance times the cheapest factor on
// the grid (1 + penaltyScale x GridGraph::minWalkablePenalty()), and the landmark bound (see
// landmarks.h), which follows walls and dear ground. Neither overestimates, so every complete
// path is optimal for this rule: to within one quantum, 2^-32 of (the start's heuristic plus one
// cheapest straight step), since f values that close count as equal so that ties go to the node
// nearer the goal instead of to the rounding noise of the sums. Equal-cost alternatives are chosen
// by a fixed order, so the same query on the same grid always gives the same path.
//
// Landmark tables are built for each (grid contents, tag mask, penalty scale) the first time a
// query with that setting runs (or by PrepareLandmarks, which the Pathfinder's owner calls when
// it loads a grid), and kept for the next queries: a few Dijkstra runs over the whole grid, and
// LandmarkSet::kCount floats per node. A PathSearch keeps the tables of kLandmarkSets settings,
// dropping the one used longest ago, within a memory budget (SetLandmarkBudget): older tables
// make room for a new one, and one that would not fit the budget alone is never built, so that
// setting searches with the octile bound alone (still optimal, only slower). An edit of the grid
// (a new GridGraph::revision()) makes its tables stale, and they are rebuilt on next use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/vector.h"
#include "platform/nav/grid_graph.h"
#include "platform/nav/landmarks.h"

namespace engine::nav {

// A position in node units (node (x, z) spans [x, x + 1) x [z, z + 1)).
struct GridPoint {
    double u;
    double v;
};

struct PathQuery {
    Vector3 start;
    Vector3 destination;
    // Bit t set: nodes tagged t may be entered.
    std::uint32_t traversableTags = kAllTags;
    // Weight of a node's penalty in the cost rule above; negative or non-finite reads as 0.
    float penaltyScale = 1.0f;
};

enum class PathStatus {
    Complete,  // ends on the destination's node
    Partial,   // the destination is outside the grid, on a node the query may not enter, or
               // unreachable: the path ends on the reachable node nearest to it
    Failed,    // the grid has no node the query may enter
};

// A node of a path as it was when the path was found.
struct PathNode {
    NodeCoord coord;
    std::uint8_t tag = 0;
    std::uint32_t penalty = 0;
    friend constexpr bool operator==(const PathNode&, const PathNode&) = default;
};

struct Path {
    PathStatus status = PathStatus::Failed;
    // The start was outside the grid or on a node the query may not enter: the path begins on
    // the traversable node nearest to it (first point the start itself, then that node's centre).
    bool startSnapped = false;
    // Cost of the node path by the cost rule (0 for a one-node path or a failure).
    double cost = 0.0;
    // World points to walk: the start position first; the destination last when Complete, the
    // centre of the last node otherwise. Between them node centres, simplified: a point is
    // dropped where a straight line from the previous kept point crosses only traversable nodes
    // of the same penalty as the nodes it replaces, so walking the points never costs more than
    // the node path and never enters a node of other cost.
    std::vector<Vector3> points;
    // Every node of the path, first the start node; never simplified.
    std::vector<PathNode> nodes;
    // Nodes taken from the open list by the search (a measure of its work).
    int expandedNodes = 0;

    bool found() const { return status != PathStatus::Failed; }
    bool partial() const { return status == PathStatus::Partial; }
    // Back to a failed, empty path, keeping the vectors' capacity.
    void Clear() {
        status = PathStatus::Failed;
        startSnapped = false;
        cost = 0.0;
        points.clear();
        nodes.clear();
        expandedNodes = 0;
    }
};

class PathSearch {
public:
    PathSearch() = default;

    // Runs the query on the grid. The grid must not change during the call.
    Path Find(const GridGraph& graph, const PathQuery& query);
    // Same, writing into `out` and reusing its vectors' capacity.
    void Find(const GridGraph& graph, const PathQuery& query, Path& out);

    // Builds (or finds up to date) the landmark tables for queries with this tag mask and
    // penalty scale on the grid, so that the first such query does not pay for them.
    void PrepareLandmarks(const GridGraph& graph, std::uint32_t traversableTags, float penaltyScale);
    // Off: searches use the octile heuristic alone and build no tables (on by default).
    void SetUseLandmarks(bool use) { useLandmarks_ = use; }
    // Bytes held by the cached landmark tables.
    std::size_t landmarkBytes() const;
    // Most bytes the landmark tables may hold together (kDefaultLandmarkBudget unless set).
    void SetLandmarkBudget(std::size_t bytes) { landmarkBudget_ = bytes; }
    std::size_t landmarkBudget() const { return landmarkBudget_; }
    // Bytes one setting's tables take on the grid.
    static std::size_t LandmarkBytesFor(const GridGraph& graph) {
        return graph.nodeCount() * LandmarkSet::kCount * sizeof(float);
    }
    static constexpr std::size_t kDefaultLandmarkBudget = std::size_t{64} << 20;
    // Landmark table builds so far (each Dijkstra sweep set, not each lookup).
    int landmarkBuilds() const { return landmarkBuilds_; }
    // Scans for the traversable node nearest to a start or destination off the open ground so
    // far (a remembered answer is not a scan).
    int nearestScans() const { return nearestScans_; }

    static constexpr std::size_t kLandmarkSets = 4;

private:
    // key: f in units of the search's quantum (see the cost rule above), an integer kept in a
    // double so that no range of costs can overflow it.
    struct OpenEntry {
        double key;
        float h;
        std::uint32_t node;
    };

    // The traversable node nearest to the point (in node units) for the mask, remembered for
    // the last few exact points: a unit on blocked ground asks again from the same place every
    // time it is given an order, and a deep blocked region makes each scan long.
    std::optional<std::uint32_t> NearestCached(const GridGraph& graph, GridPoint p, std::uint32_t mask);
    struct NearestEntry {
        bool used = false;
        std::uint64_t revision = 0;
        std::uint32_t mask = 0;
        double u = 0.0;
        double v = 0.0;
        std::optional<std::uint32_t> node;
    };
    std::array<NearestEntry, 8> nearest_{};
    std::size_t nearestNext_ = 0;
    int nearestScans_ = 0;

    // The up-to-date tables for the setting, built if needed; null when unusable.
    const LandmarkSet* Landmarks(const GridGraph& graph, std::uint32_t mask, double scale);
    template <bool kUseLandmarks>
    void Search(const GridGraph& graph, const PathQuery& query, const LandmarkSet* landmarks, Path& out);

    // Open list. Entries are kept in buckets by f: the bucket being taken from is a binary
    // min-heap by (f, then lower h), the later buckets are plain arrays that become the heap
    // in turn. With a consistent heuristic every open entry lies within one dearest step (plus
    // the heuristic's change over it) of the current f, so a ring of kBuckets buckets spanning
    // that width holds every entry in f order: pops come out exactly as from one heap over all
    // entries, but each heap holds only the few entries of one narrow band of f, and an entry
    // for a later band costs an append. A node whose cost improves is pushed again instead of
    // moved; the outdated entry is skipped when it comes up, as its node is closed by then.
    static constexpr std::uint32_t kBuckets = 1024;  // a power of two
    // Bands of bucketWidth in f, for keys in units of quantum.
    void ResetOpen(double bucketWidth, double quantum);
    void Push(OpenEntry entry);
    // Takes the entry with the lowest f (ties: lower h) into `out`; false when the list is empty.
    bool Pop(OpenEntry& out);
    // Moves the next nonempty bucket into heap_.
    void NextBucket();

    void Prepare(std::size_t nodeCount);
    // Fills out.nodes and out.points from the parent moves leading from `start` to `last`.
    void BuildResult(const GridGraph& graph, const PathQuery& query, std::uint32_t start, std::uint32_t last,
                     double scale, Path& out);

    // Per node, in two flat arrays so that the array read for every neighbour stays small:
    // meta_ holds the search's epoch (bits 4..15), a closed bit (3) and the move from the node's
    // parent (bits 0..2); g_ the node's cost, valid only when its epoch is the current one. A new
    // search moves the epoch on instead of clearing the arrays.
    std::vector<std::uint16_t> meta_;
    std::vector<double> g_;
    std::uint32_t epoch_ = 0;

    std::vector<OpenEntry> heap_;                  // the current bucket
    std::vector<std::vector<OpenEntry>> buckets_;  // ring of later buckets, kBuckets of them
    std::vector<std::uint64_t> occupied_;          // bit per ring slot: bucket not empty
    std::int64_t bucket_ = 0;                      // number of the current bucket
    std::size_t parked_ = 0;                       // entries in the ring
    double keyToBand_ = 0.0;                       // buckets per unit of key (0: one bucket)

    std::vector<std::uint32_t> chain_;     // path nodes, start first
    std::vector<std::uint32_t> runs_;      // per path node: id of its run of equal penalty
    std::vector<std::uint32_t> corners_;   // path positions where the simplification may stop

    bool useLandmarks_ = true;
    std::vector<LandmarkSet> landmarkSets_;   // up to kLandmarkSets
    std::vector<std::uint64_t> lastUsed_;     // per set: use counter at its last use
    std::uint64_t uses_ = 0;
    int landmarkBuilds_ = 0;
    std::size_t landmarkBudget_ = kDefaultLandmarkBudget;
};

}  // namespace engine::nav
