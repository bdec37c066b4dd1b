// Landmark distance tables for the A* search's heuristic (the ALT bound). For a few landmark
// nodes L spread over a grid, a table holds the cheapest cost d(L, v) from L to every node v
// under one query setting (traversable-tag mask and penalty scale). Steps cost the same both
// ways (see the cost rule in path_search.h), so the triangle inequality gives, for any nodes v
// and t of one connected region,
//     cost(v, t) >= |d(L, t) - d(L, v)|
// and the largest of these over the landmarks is a lower bound on the cost to the goal that
// follows walls and dear ground far better than the straight-line distance. PathSearch builds
// and caches these itself; this type is public so that the bound can be checked on its own.
//
// Landmarks are picked by farthest-point selection inside the grid's largest connected region
// (for the setting): the first is the node farthest from that region's lowest-index node, each
// next one the node whose nearest chosen landmark is farthest. Distances are stored as float
// (4 bytes per node and landmark); Bound() subtracts a margin that covers the rounding, so it
// never exceeds the true cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/nav/grid_graph.h"

namespace engine::nav {

class LandmarkSet {
public:
    static constexpr int kCount = 8;

    LandmarkSet() = default;

    // Computes the tables for the grid as it is now; scale is the effective penalty scale
    // (already made non-negative and finite). Distances that do not fit a float leave the
    // set unusable (usable() false), as does a grid with no node the mask allows.
    void Build(const GridGraph& graph, std::uint32_t tagMask, double scale);

    // True when the set was built for this grid contents and setting.
    bool Matches(const GridGraph& graph, std::uint32_t tagMask, double scale) const {
        return built_ && revision_ == graph.revision() && mask_ == tagMask && scale_ == scale;
    }
    bool usable() const { return usable_; }
    // Landmarks in use (kCount, or fewer when the region has fewer nodes).
    int landmarkCount() const { return count_; }
    // Node index of landmark i.
    std::uint32_t landmark(int i) const { return landmarks_[static_cast<std::size_t>(i)]; }

    // kCount distances from the landmarks to node i, kUnreachable where a landmark cannot
    // reach it (and for landmark slots beyond landmarkCount(), so that they bound nothing).
    static constexpr float kUnreachable = 3.0e38f;
    const float* Distances(std::uint32_t node) const { return table_.data() + std::size_t{node} * kCount; }
    // What Bound() subtracts from the raw landmark difference to cover float rounding.
    double margin() const { return margin_; }
    // True when nodes a and b lie in regions that no landmark tells apart: some landmark reaches
    // exactly one of them (then they are not connected, and no bound is drawn between them).
    bool Separated(std::uint32_t a, std::uint32_t b) const;
    // A lower bound on the cost between nodes v and t (0 or more; 0 when Separated or the set
    // is not usable). Consistent up to rounding: across a step it changes by at most the step's
    // cost plus 2 x margin().
    double Bound(std::uint32_t v, std::uint32_t t) const;

    // Bytes held by the tables.
    std::size_t memoryBytes() const { return table_.capacity() * sizeof(float); }

private:
    bool built_ = false;
    bool usable_ = false;
    std::uint64_t revision_ = 0;
    std::uint32_t mask_ = 0;
    double scale_ = 0.0;
    int count_ = 0;
    double margin_ = 0.0;
    std::vector<std::uint32_t> landmarks_;
    std::vector<float> table_;  // node-major: kCount floats per node (one search reads them together)
};

}  // namespace engine::nav
