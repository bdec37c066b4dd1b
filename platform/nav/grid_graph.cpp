/*
 * Stores the nodes of a grid beside summaries derived from them: packed words, walkable counts by
 * tag, the lowest and highest walkable penalty, and a revision stamp. The constructor fills these
 * for a uniform grid. SetNode, SetWalkable and SetPenalty check their coordinate and then go
 * through Replace, which adjusts the summaries from the old and new node and falls back to Recount
 * when an extreme is lost. Position lookups convert world x and z to node units and differ only in
 * how they treat places outside the grid.
 */
#include "platform/nav/grid_graph.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/debug.h"

namespace engine::nav {

// Returned by reference for coordinates outside the grid. Its tag and penalty are both 0, like
// those of plain ground, so only the walkable flag tells it apart.
const GridNode GridGraph::kOutside{false, 0, 0};

namespace {

// Keeps every flat index within an int.
constexpr long long kMaxNodes = 1LL << 30;

// A function-local static, so TagName can return a reference that stays valid after the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// Cell index along one axis for a coordinate already in node units, clamped to [0, count).
int ClampCell(double u, int count) {
    if (!(u >= 0.0)) return 0;  // also NaN
    // Tested before the cast, since converting a double too large for int is undefined.
    if (u >= static_cast<double>(count)) return count - 1;
    return std::min(static_cast<int>(std::floor(u)), count - 1);
}

}  // namespace

std::uint64_t GridGraph::NextRevision() {
    // Stamps only need to differ; grids are built and edited on several threads in tests.
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: the increment is atomic, so no two callers get the same number, and
    // nothing else is published through it.
    return next.fetch_add(1, std::memory_order_relaxed);
}

GridGraph::GridGraph(int width, int depth, float nodeSize, Vector3 origin) : origin_(origin) {
    // The product is taken in long long because two large ints would overflow before the
    // comparison.
    if (width < 0 || depth < 0 || !std::isfinite(nodeSize) || nodeSize <= 0.0f || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || !std::isfinite(origin.z) ||
        static_cast<long long>(width) * depth > kMaxNodes) {
        Debug::LogError(fmt::format("GridGraph: invalid grid {} x {} with node size {} at ({}, {}, {}); the grid is empty",
                                    width, depth, nodeSize, origin.x, origin.y, origin.z));
        return;
    }
    width_ = width;
    depth_ = depth;
    nodeSize_ = nodeSize;
    nodes_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(depth), GridNode{});
    packed_.assign(nodes_.size(), Pack(GridNode{}));
    // All nodes start walkable with penalty 0, so each one sits at both extremes and both counts
    // equal the node count.
    minPenalty_ = 0;
    minCount_ = nodes_.size();
    maxPenalty_ = 0;
    maxCount_ = nodes_.size();
    walkableByTag_[0] = nodes_.size();
}

std::size_t GridGraph::TraversableCount(std::uint32_t tagMask) const {
    std::size_t count = 0;
    for (int t = 0; t < kTagCount; ++t)
        if ((tagMask >> t) & 1u) count += walkableByTag_[static_cast<std::size_t>(t)];
    return count;
}

bool GridGraph::CheckSettable(NodeCoord c, const char* what) const {
    if (Contains(c)) return true;
    Debug::LogError(fmt::format("GridGraph::{}: node ({}, {}) is outside the {} x {} grid", what, c.x, c.z,
                                width_, depth_));
    return false;
}

void GridGraph::SetNode(NodeCoord c, GridNode node) {
    if (!CheckSettable(c, "SetNode")) return;
    // The tag indexes walkableByTag_ in Replace, and a tag of 32 would pack to the same code as an
    // unwalkable node.
    if (node.tag >= kTagCount) {
        Debug::LogError(fmt::format("GridGraph::SetNode: tag {} of node ({}, {}) is not in 0..31", node.tag, c.x,
                                    c.z));
        return;
    }
    Replace(Index(c), node);
}

void GridGraph::SetWalkable(NodeCoord c, bool walkable) {
    if (!CheckSettable(c, "SetWalkable")) return;
    // Edits a copy, because Replace needs the stored node still unchanged to take its old values
    // out of the summaries.
    GridNode n = nodes_[Index(c)];
    n.walkable = walkable;
    Replace(Index(c), n);
}

void GridGraph::SetTag(NodeCoord c, int tag) {
    if (!CheckSettable(c, "SetTag")) return;
    // Checked while still an int: narrowed to 8 bits, 256 would pass as tag 0.
    if (tag < 0 || tag >= kTagCount) {
        Debug::LogError(fmt::format("GridGraph::SetTag: tag {} of node ({}, {}) is not in 0..31", tag, c.x, c.z));
        return;
    }
    nodes_[Index(c)].tag = static_cast<std::uint8_t>(tag);
    packed_[Index(c)] = Pack(nodes_[Index(c)]);
    revision_ = NextRevision();
}

void GridGraph::SetPenalty(NodeCoord c, std::uint32_t penalty) {
    if (!CheckSettable(c, "SetPenalty")) return;
    GridNode n = nodes_[Index(c)];
    n.penalty = penalty;
    Replace(Index(c), n);
}

// A walkable node with tag 3 and penalty 5 gives 3 | 5 << 8 = 1283. An unwalkable node loses its
// tag here, and a penalty of exactly 0xFFFFFF also reads as overflow.
std::uint32_t GridGraph::Pack(GridNode node) {
    const std::uint32_t code = node.walkable ? node.tag : kUnwalkableCode;
    const std::uint32_t penalty = std::min(node.penalty, kPackedPenaltyOverflow);
    return code | penalty << 8;
}

void GridGraph::Replace(int index, GridNode node) {
    // Keeps minPenalty_ / maxPenalty_ the lowest / highest penalty of any walkable node and
    // minCount_ / maxCount_ the number of walkable nodes at each (0 exactly when none is
    // walkable), without rescanning on every edit: only when the last node at an extreme changes.
    const GridNode old = nodes_[static_cast<std::size_t>(index)];
    nodes_[static_cast<std::size_t>(index)] = node;
    // Taken even when the node is written back unchanged, so caches keyed on the stamp go stale
    // then too.
    revision_ = NextRevision();
    packed_[static_cast<std::size_t>(index)] = Pack(node);
    if (old.walkable) --walkableByTag_[old.tag];
    if (node.walkable) ++walkableByTag_[node.tag];
    bool rescan = false;
    // With four walkable nodes at penalty 0, raising one to 5 leaves minCount_ at 3 and makes the
    // maximum 5 with count 1. Lowering that node to 2 brings maxCount_ to 0, and only a rescan can
    // find the next highest.
    if (old.walkable && old.penalty == minPenalty_) rescan |= --minCount_ == 0;
    if (old.walkable && old.penalty == maxPenalty_) rescan |= --maxCount_ == 0;
    if (rescan) {
        Recount();  // the new node is counted too
        return;
    }
    if (!node.walkable) return;
    // A zero count means no node was walkable, so the stored extreme of 0 is a placeholder that a
    // first penalty of, say, 7 must replace.
    if (minCount_ == 0 || node.penalty < minPenalty_) {
        minPenalty_ = node.penalty;
        minCount_ = 1;
    } else if (node.penalty == minPenalty_) {
        ++minCount_;
    }
    if (maxCount_ == 0 || node.penalty > maxPenalty_) {
        maxPenalty_ = node.penalty;
        maxCount_ = 1;
    } else if (node.penalty == maxPenalty_) {
        ++maxCount_;
    }
}

void GridGraph::Recount() {
    minPenalty_ = std::numeric_limits<std::uint32_t>::max();
    maxPenalty_ = 0;
    minCount_ = 0;
    maxCount_ = 0;
    for (const GridNode& n : nodes_) {
        if (!n.walkable) continue;
        if (n.penalty < minPenalty_) {
            minPenalty_ = n.penalty;
            minCount_ = 1;
        } else if (n.penalty == minPenalty_) {
            ++minCount_;
        }
        if (n.penalty > maxPenalty_ || maxCount_ == 0) {
            maxPenalty_ = n.penalty;
            maxCount_ = 1;
        } else if (n.penalty == maxPenalty_) {
            ++maxCount_;
        }
    }
    // Without a walkable node the starting maximum would otherwise remain as the lowest penalty.
    if (minCount_ == 0) minPenalty_ = 0;
}

std::optional<NodeCoord> GridGraph::NodeAt(Vector3 world) const {
    const double u = (static_cast<double>(world.x) - origin_.x) / nodeSize_;
    const double v = (static_cast<double>(world.z) - origin_.z) / nodeSize_;
    // Written as a negated test so that NaN, which fails every comparison, counts as outside. With
    // origin 10 and node size 2, x = 13.9 gives u = 1.95 and so cell 1.
    if (!(u >= 0.0 && u < width_ && v >= 0.0 && v < depth_)) return std::nullopt;
    return NodeCoord{std::min(static_cast<int>(std::floor(u)), width_ - 1),
                     std::min(static_cast<int>(std::floor(v)), depth_ - 1)};
}

NodeCoord GridGraph::ClampedNodeAt(Vector3 world) const {
    // On an empty axis ClampCell would return count - 1, which is -1.
    if (nodes_.empty()) return {0, 0};
    const double u = (static_cast<double>(world.x) - origin_.x) / nodeSize_;
    const double v = (static_cast<double>(world.z) - origin_.z) / nodeSize_;
    return {ClampCell(u, width_), ClampCell(v, depth_)};
}

Vector3 GridGraph::NodeCentre(NodeCoord c) const {
    return {origin_.x + (static_cast<float>(c.x) + 0.5f) * nodeSize_, origin_.y,
            origin_.z + (static_cast<float>(c.z) + 0.5f) * nodeSize_};
}

const std::string& GridGraph::TagName(int tag) const {
    if (tag < 0 || tag >= kTagCount) return EmptyText();
    return tagNames_[static_cast<std::size_t>(tag)];
}

// Names are not part of the revision stamp, so renaming a tag leaves cached search data valid.
// Duplicate names are accepted; TagByName then finds the lowest tag.
void GridGraph::SetTagName(int tag, std::string name) {
    if (tag < 0 || tag >= kTagCount) {
        Debug::LogError(fmt::format("GridGraph::SetTagName: tag {} is not in 0..31", tag));
        return;
    }
    tagNames_[static_cast<std::size_t>(tag)] = std::move(name);
}

std::optional<int> GridGraph::TagByName(std::string_view name) const {
    for (int t = 0; t < kTagCount; ++t) {
        if (tagNames_[static_cast<std::size_t>(t)] == name) return t;
    }
    return std::nullopt;
}

}  // namespace engine::nav
