// The pathfinding kit's grid: width x depth square nodes over the world's x-z plane, each
// walkable or not, with a terrain tag (0..31) and an unsigned penalty. The game reads a node's
// tag name (one of 32 names held here) and penalty to learn the terrain under a unit; searches
// (PathSearch, Pathfinder) read the grid and never change it.
//
// Node (x, z) covers world x in [origin.x + x * nodeSize, origin.x + (x + 1) * nodeSize) and
// likewise for z; its index in the flat arrays is z * width + x.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector.h"

namespace engine::nav {

inline constexpr int kTagCount = 32;
// A traversable-tag mask: bit t set means nodes tagged t may be entered.
inline constexpr std::uint32_t kAllTags = 0xFFFFFFFFu;

struct NodeCoord {
    int x = 0;
    int z = 0;
    friend constexpr bool operator==(NodeCoord, NodeCoord) = default;
};

struct GridNode {
    bool walkable = true;
    std::uint8_t tag = 0;       // 0..31
    std::uint32_t penalty = 0;  // terrain cost; see PathQuery::penaltyScale for the cost rule
    friend constexpr bool operator==(const GridNode&, const GridNode&) = default;
};

class GridGraph {
public:
    // An empty grid (0 x 0): every lookup is outside and every search fails.
    GridGraph() = default;
    // All nodes walkable, tag 0, penalty 0. A non-positive or non-finite node size, negative
    // dimensions or more than 2^30 nodes are logged as errors and give an empty grid.
    GridGraph(int width, int depth, float nodeSize, Vector3 origin = {});

    int width() const { return width_; }
    int depth() const { return depth_; }
    float nodeSize() const { return nodeSize_; }
    // World position of the corner of node (0, 0) with the smallest x and z.
    Vector3 origin() const { return origin_; }
    std::size_t nodeCount() const { return nodes_.size(); }

    bool Contains(NodeCoord c) const { return c.x >= 0 && c.z >= 0 && c.x < width_ && c.z < depth_; }
    // Flat index of a node inside the grid (Contains must hold).
    int Index(NodeCoord c) const { return c.z * width_ + c.x; }
    NodeCoord Coord(int index) const { return {index % width_, index / width_}; }

    // The node's data; a coordinate outside the grid reads as an unwalkable node.
    const GridNode& Node(NodeCoord c) const { return Contains(c) ? nodes_[Index(c)] : kOutside; }
    const GridNode& NodeByIndex(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
    const std::vector<GridNode>& nodes() const { return nodes_; }
    // Per node, in index order, what a search reads of it in one word a half the size of a
    // GridNode (which keeps the neighbourhood of its frontier in cache): bits 0..7 the traversal
    // code, the tag of a walkable node or kUnwalkableCode, so that (uint64 mask >> code) & 1 tests
    // it against a tag mask; bits 8..31 the penalty, or kPackedPenaltyOverflow for a penalty
    // that does not fit (read it from NodeByIndex then).
    static constexpr std::uint32_t kUnwalkableCode = kTagCount;
    static constexpr std::uint32_t kPackedPenaltyOverflow = 0xFFFFFFu;
    const std::uint32_t* packedNodes() const { return packed_.data(); }

    // Setters log an error and change nothing for a coordinate outside the grid or a tag above 31.
    void SetNode(NodeCoord c, GridNode node);
    void SetWalkable(NodeCoord c, bool walkable);
    void SetTag(NodeCoord c, int tag);
    void SetPenalty(NodeCoord c, std::uint32_t penalty);

    // Walkable and its tag's bit set in the mask; false outside the grid.
    bool IsTraversable(NodeCoord c, std::uint32_t tagMask) const {
        if (!Contains(c)) return false;
        const GridNode& n = nodes_[Index(c)];
        return n.walkable && ((tagMask >> n.tag) & 1u) != 0;
    }

    // The node containing the world position (y ignored), or none outside the grid or for a
    // non-finite position. A position on the far edge of the grid is outside.
    std::optional<NodeCoord> NodeAt(Vector3 world) const;
    // The node containing the position, or the nearest border node outside the grid
    // (NaN reads as 0). Must not be called on an empty grid (returns (0, 0)).
    NodeCoord ClampedNodeAt(Vector3 world) const;
    // Centre of the node in world space, at the origin's height.
    Vector3 NodeCentre(NodeCoord c) const;

    // The 32 tag names; empty until named. A tag outside 0..31 reads as the empty text and
    // cannot be named (logged).
    const std::string& TagName(int tag) const;
    void SetTagName(int tag, std::string name);
    // The lowest tag with this exact name, if any.
    std::optional<int> TagByName(std::string_view name) const;

    // Walkable nodes whose tag the mask allows (what a search may enter); 0 when a search with
    // that mask can only fail. Kept up to date by every edit, so asking costs nothing.
    std::size_t TraversableCount(std::uint32_t tagMask) const;

    // Lowest penalty of any walkable node (0 when none is walkable). Searches scale their
    // heuristic by it, which keeps it admissible and tighter on grids without cheap ground.
    std::uint32_t minWalkablePenalty() const { return minPenalty_; }
    // Highest penalty of any walkable node (0 when none is walkable). Bounds the dearest step,
    // which sizes the buckets of the search's open list.
    std::uint32_t maxWalkablePenalty() const { return maxPenalty_; }

    // A stamp of the grid's contents (size, node size, nodes): every construction and every
    // edit takes a new one, unique across all grids of the process, and a copy keeps its
    // source's. Caches derived from the nodes (the search's landmark tables) key on it.
    std::uint64_t revision() const { return revision_; }

private:
    static std::uint64_t NextRevision();
    static const GridNode kOutside;
    bool CheckSettable(NodeCoord c, const char* what) const;
    void Replace(int index, GridNode node);
    static std::uint32_t Pack(GridNode node);
    void Recount();

    int width_ = 0;
    int depth_ = 0;
    float nodeSize_ = 1.0f;
    Vector3 origin_{};
    std::vector<GridNode> nodes_;
    std::vector<std::uint32_t> packed_;  // see packedNodes()
    std::array<std::string, kTagCount> tagNames_{};
    std::uint32_t minPenalty_ = 0;
    std::size_t minCount_ = 0;  // walkable nodes at minPenalty_
    std::uint32_t maxPenalty_ = 0;
    std::size_t maxCount_ = 0;  // walkable nodes at maxPenalty_
    std::array<std::size_t, kTagCount> walkableByTag_{};  // walkable nodes of each tag
    std::uint64_t revision_ = NextRevision();
};

}  // namespace engine::nav
