#include "platform/nav/path_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace engine::nav {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr double kSqrt2 = 1.41421356237309504880;
// Two crossings closer than this (as a fraction of a segment) count as passing through a node
// corner, where both nodes beside the corner must be clear: rounding must not let a line slip
// diagonally past a blocked node.
constexpr double kCornerEpsilon = 1e-9;

inline bool Traversable(const GridNode& n, std::uint32_t mask) {
    return n.walkable && ((mask >> n.tag) & 1u) != 0;
}

// A world position in node units (node (x, z) spans [x, x + 1) x [z, z + 1)).
struct GridPoint {
    double u;
    double v;
};

GridPoint ToGrid(const GridGraph& graph, Vector3 p) {
    const Vector3 o = graph.origin();
    return {(static_cast<double>(p.x) - o.x) / graph.nodeSize(), (static_cast<double>(p.z) - o.z) / graph.nodeSize()};
}

inline double DistSq(int x, int z, GridPoint p) {
    const double dx = x + 0.5 - p.u;
    const double dz = z + 0.5 - p.v;
    return dx * dx + dz * dz;
}

int ClampCell(double u, int count) {
    if (!(u >= 0.0)) return 0;
    if (u >= static_cast<double>(count)) return count - 1;
    return std::min(static_cast<int>(std::floor(u)), count - 1);
}

// The traversable node whose centre is nearest to p (ties: lowest index), found by scanning
// square rings around p's (clamped) node until no farther ring can hold a nearer node.
std::optional<std::uint32_t> NearestTraversable(const GridGraph& graph, GridPoint p, std::uint32_t mask) {
    const int w = graph.width();
    const int d = graph.depth();
    const int cx = ClampCell(p.u, w);
    const int cz = ClampCell(p.v, d);
    const double d0 = std::sqrt(DistSq(cx, cz, p));
    const int maxRing = std::max({cx, w - 1 - cx, cz, d - 1 - cz});
    const GridNode* nodes = graph.nodes().data();
    std::optional<std::uint32_t> best;
    double bestSq = std::numeric_limits<double>::infinity();
    auto consider = [&](int x, int z) {
        if (x < 0 || z < 0 || x >= w || z >= d) return;
        const auto index = static_cast<std::uint32_t>(z * w + x);
        if (!Traversable(nodes[index], mask)) return;
        const double sq = DistSq(x, z, p);
        if (sq < bestSq || (sq == bestSq && index < *best)) {
            bestSq = sq;
            best = index;
        }
    };
    for (int r = 0; r <= maxRing; ++r) {
        // Every node on ring r is at least r - d0 from p (centres r apart in the larger axis).
        if (best && r - d0 > std::sqrt(bestSq)) break;
        if (r == 0) {
            consider(cx, cz);
            continue;
        }
        for (int x = cx - r; x <= cx + r; ++x) {
            consider(x, cz - r);
            consider(x, cz + r);
        }
        for (int z = cz - r + 1; z <= cz + r - 1; ++z) {
            consider(cx - r, z);
            consider(cx + r, z);
        }
    }
    return best;
}

// True when the segment from a to b (in node units, lying in nodes from and to) crosses only
// nodes the mask allows with the given penalty (any penalty when anyPenalty), and where it
// passes through a node corner both nodes beside the corner qualify too.
bool LineClear(const GridGraph& graph, GridPoint a, GridPoint b, NodeCoord from, NodeCoord to, std::uint32_t mask,
               bool anyPenalty, std::uint32_t penalty) {
    auto ok = [&](int x, int z) {
        const NodeCoord c{x, z};
        if (!graph.IsTraversable(c, mask)) return false;
        return anyPenalty || graph.Node(c).penalty == penalty;
    };
    int x = from.x;
    int z = from.z;
    if (!ok(x, z)) return false;
    const double du = b.u - a.u;
    const double dv = b.v - a.v;
    const int sx = du > 0 ? 1 : (du < 0 ? -1 : 0);
    const int sz = dv > 0 ? 1 : (dv < 0 ? -1 : 0);
    constexpr double inf = std::numeric_limits<double>::infinity();
    double tMaxX = sx > 0 ? (x + 1 - a.u) / du : (sx < 0 ? (a.u - x) / -du : inf);
    double tMaxZ = sz > 0 ? (z + 1 - a.v) / dv : (sz < 0 ? (a.v - z) / -dv : inf);
    const double tDeltaX = sx != 0 ? 1.0 / std::abs(du) : inf;
    const double tDeltaZ = sz != 0 ? 1.0 / std::abs(dv) : inf;
    const int maxSteps = std::abs(to.x - from.x) + std::abs(to.z - from.z);
    for (int step = 0; x != to.x || z != to.z; ++step) {
        if (step >= maxSteps) return false;  // rounding led past the end node: refuse
        const double diff = tMaxX - tMaxZ;
        if (sx != 0 && sz != 0 && std::abs(diff) <= kCornerEpsilon) {
            if (!ok(x + sx, z) || !ok(x, z + sz)) return false;
            x += sx;
            z += sz;
            tMaxX += tDeltaX;
            tMaxZ += tDeltaZ;
        } else if (diff < 0) {
            x += sx;
            tMaxX += tDeltaX;
        } else {
            z += sz;
            tMaxZ += tDeltaZ;
        }
        if (!ok(x, z)) return false;
    }
    return true;
}

// Open-list order: lower f first; on equal f the node nearer the goal, which walks straight
// down a corridor of ties instead of widening across it. Written with & and | so that it
// compiles without branches: which child of a heap node is smaller is a coin toss the
// processor cannot predict.
inline bool Before(double fa, float ha, double fb, float hb) {
    return static_cast<bool>(static_cast<int>(fa < fb) | (static_cast<int>(fa == fb) & static_cast<int>(ha < hb)));
}

}  // namespace

Path PathSearch::Find(const GridGraph& graph, const PathQuery& query) {
    Path out;
    Find(graph, query, out);
    return out;
}

void PathSearch::Prepare(std::size_t nodeCount) {
    if (state_.size() < nodeCount) state_.resize(nodeCount, NodeState{0.0, kNone, 0});
    if (openStamp_ >= 0xFFFFFFF0u) {  // about to wrap: old stamps could read as current
        for (NodeState& s : state_) s.mark = 0;
        openStamp_ = 0;
    }
    openStamp_ += 2;
    heap_.clear();
}

void PathSearch::Push(HeapEntry entry) {
    heap_.push_back(entry);
    std::size_t i = heap_.size() - 1;
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        const HeapEntry& p = heap_[parent];
        if (!Before(entry.f, entry.h, p.f, p.h)) break;
        heap_[i] = p;
        i = parent;
    }
    heap_[i] = entry;
}

PathSearch::HeapEntry PathSearch::PopMin() {
    // Floyd's order: walk the hole at the root down to a leaf along the smaller children, then
    // let the last entry rise from there. Half the comparisons of the usual sift-down, and the
    // walk down has no data-dependent exit, so it predicts well on large open lists.
    const HeapEntry top = heap_.front();
    const HeapEntry last = heap_.back();
    heap_.pop_back();
    const std::size_t n = heap_.size();
    if (n == 0) return top;
    HeapEntry* h = heap_.data();
    std::size_t i = 0;
    for (std::size_t child = 1; child < n; child = 2 * i + 1) {
        if (child + 1 < n) {
            child += static_cast<std::size_t>(Before(h[child + 1].f, h[child + 1].h, h[child].f, h[child].h));
        }
        h[i] = h[child];
        i = child;
    }
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!Before(last.f, last.h, h[parent].f, h[parent].h)) break;
        h[i] = h[parent];
        i = parent;
    }
    h[i] = last;
    return top;
}

void PathSearch::Find(const GridGraph& graph, const PathQuery& query, Path& out) {
    out.status = PathStatus::Failed;
    out.startSnapped = false;
    out.cost = 0.0;
    out.points.clear();
    out.nodes.clear();
    out.expandedNodes = 0;
    if (graph.nodeCount() == 0) return;

    const std::uint32_t mask = query.traversableTags;
    const double k = (std::isfinite(query.penaltyScale) && query.penaltyScale > 0.0f) ? query.penaltyScale : 0.0;
    const int w = graph.width();
    const int d = graph.depth();
    const double size = graph.nodeSize();
    const GridPoint startPoint = ToGrid(graph, query.start);
    const GridPoint destPoint = ToGrid(graph, query.destination);

    std::uint32_t start = 0;
    const std::optional<NodeCoord> startNode = graph.NodeAt(query.start);
    if (startNode && graph.IsTraversable(*startNode, mask)) {
        start = static_cast<std::uint32_t>(graph.Index(*startNode));
    } else {
        const std::optional<std::uint32_t> nearest = NearestTraversable(graph, startPoint, mask);
        if (!nearest) return;
        start = *nearest;
        out.startSnapped = true;
    }
    // Aim at the destination's node, or else at the traversable node nearest to the destination:
    // when that one is reachable it is the nearest reachable node, and the search stops there
    // instead of exploring everything reachable.
    const std::optional<NodeCoord> destNode = graph.NodeAt(query.destination);
    const bool destOnNode = destNode && graph.IsTraversable(*destNode, mask);
    const std::uint32_t goal = destOnNode ? static_cast<std::uint32_t>(graph.Index(*destNode))
                                          : *NearestTraversable(graph, destPoint, mask);

    Prepare(graph.nodeCount());
    const std::uint32_t open = openStamp_;
    const std::uint32_t closed = openStamp_ + 1;
    NodeState* state = state_.data();
    const GridNode* nodes = graph.nodes().data();
    const int gx = static_cast<int>(goal % static_cast<std::uint32_t>(w));
    const int gz = static_cast<int>(goal / static_cast<std::uint32_t>(w));
    const double hScale = size * (1.0 + k * static_cast<double>(graph.minWalkablePenalty()));
    const double halfStraight = 0.5 * size;
    const double halfDiagonal = 0.5 * size * kSqrt2;
    auto heuristic = [&](int x, int z) {
        const int ax = std::abs(x - gx);
        const int az = std::abs(z - gz);
        const int lo = std::min(ax, az);
        const int hi = std::max(ax, az);
        return hScale * (static_cast<double>(hi - lo) + kSqrt2 * static_cast<double>(lo));
    };
    auto factor = [&](const GridNode& n) { return 1.0 + k * static_cast<double>(n.penalty); };

    {
        const double h = heuristic(static_cast<int>(start % static_cast<std::uint32_t>(w)),
                                   static_cast<int>(start / static_cast<std::uint32_t>(w)));
        state[start] = NodeState{0.0, kNone, open};
        Push({h, static_cast<float>(h), start});
    }
    bool reached = false;
    int expanded = 0;

    while (!heap_.empty()) {
        const std::uint32_t cur = PopMin().node;
        NodeState& cs = state[cur];
        if (cs.mark == closed) continue;  // an outdated entry of a node already expanded
        cs.mark = closed;
        ++expanded;
        if (cur == goal) {
            reached = true;
            break;
        }
        const int x = static_cast<int>(cur % static_cast<std::uint32_t>(w));
        const int z = static_cast<int>(cur / static_cast<std::uint32_t>(w));
        const double gc = cs.g;
        const double fc = factor(nodes[cur]);
        auto relax = [&](std::uint32_t nb, int nx, int nz, double half) {
            NodeState& ns = state[nb];
            if (ns.mark == closed) return;
            const double ng = gc + half * (fc + factor(nodes[nb]));
            if (ns.mark == open && !(ng < ns.g)) return;
            ns = NodeState{ng, cur, open};
            const double h = heuristic(nx, nz);
            Push({ng + h, static_cast<float>(h), nb});
        };
        const auto uw = static_cast<std::uint32_t>(w);
        const bool left = x > 0 && Traversable(nodes[cur - 1], mask);
        const bool right = x < w - 1 && Traversable(nodes[cur + 1], mask);
        const bool down = z > 0 && Traversable(nodes[cur - uw], mask);
        const bool up = z < d - 1 && Traversable(nodes[cur + uw], mask);
        if (left) relax(cur - 1, x - 1, z, halfStraight);
        if (right) relax(cur + 1, x + 1, z, halfStraight);
        if (down) relax(cur - uw, x, z - 1, halfStraight);
        if (up) relax(cur + uw, x, z + 1, halfStraight);
        if (left && down && Traversable(nodes[cur - uw - 1], mask)) relax(cur - uw - 1, x - 1, z - 1, halfDiagonal);
        if (right && down && Traversable(nodes[cur - uw + 1], mask)) relax(cur - uw + 1, x + 1, z - 1, halfDiagonal);
        if (left && up && Traversable(nodes[cur + uw - 1], mask)) relax(cur + uw - 1, x - 1, z + 1, halfDiagonal);
        if (right && up && Traversable(nodes[cur + uw + 1], mask)) relax(cur + uw + 1, x + 1, z + 1, halfDiagonal);
    }

    std::uint32_t last = goal;
    if (!reached) {
        // Everything reachable has been expanded: end on the expanded node nearest to the
        // destination (ties: lowest index).
        double bestSq = std::numeric_limits<double>::infinity();
        const auto count = static_cast<std::uint32_t>(graph.nodeCount());
        for (std::uint32_t i = 0; i < count; ++i) {
            if (state[i].mark != closed) continue;
            const double sq = DistSq(static_cast<int>(i % static_cast<std::uint32_t>(w)),
                                     static_cast<int>(i / static_cast<std::uint32_t>(w)), destPoint);
            if (sq < bestSq) {
                bestSq = sq;
                last = i;
            }
        }
    }
    out.status = (reached && destOnNode) ? PathStatus::Complete : PathStatus::Partial;
    out.cost = state[last].g;
    out.expandedNodes = expanded;
    BuildResult(graph, query, last, k, out);
}

void PathSearch::BuildResult(const GridGraph& graph, const PathQuery& query, std::uint32_t last, double scale,
                             Path& out) {
    chain_.clear();
    for (std::uint32_t n = last; n != kNone; n = state_[n].parent) chain_.push_back(n);
    std::reverse(chain_.begin(), chain_.end());
    for (const std::uint32_t n : chain_) {
        const GridNode& node = graph.NodeByIndex(static_cast<int>(n));
        out.nodes.push_back({graph.Coord(static_cast<int>(n)), node.tag, node.penalty});
    }

    const std::size_t count = chain_.size();
    const bool complete = out.status == PathStatus::Complete;
    auto centre = [&](std::size_t i) { return graph.NodeCentre(out.nodes[i].coord); };
    // Waypoint i lies in path node i: the walk's first point (the start itself, or the first
    // node's centre after a snap), the centres in between, and the walk's end.
    auto waypoint = [&](std::size_t i) {
        if (i == 0) return out.startSnapped ? centre(0) : query.start;
        if (i + 1 == count) return complete ? query.destination : centre(i);
        return centre(i);
    };

    out.points.push_back(query.start);
    if (out.startSnapped) out.points.push_back(centre(0));
    if (count == 1) {
        const Vector3 end = complete ? query.destination : centre(0);
        if (!(end == out.points.back())) out.points.push_back(end);
        return;
    }

    // Runs of equal penalty along the path: a shortcut may only join points of one run.
    const bool anyPenalty = scale == 0.0;
    runs_.assign(count, 0);
    for (std::size_t i = 1; i < count; ++i) {
        runs_[i] = runs_[i - 1] + (out.nodes[i].penalty != out.nodes[i - 1].penalty ? 1u : 0u);
    }
    // Candidate stops: ends, their neighbours (the exact start and end points are off-centre)
    // and every turn. Points inside a straight stretch can go without changing the line.
    corners_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        bool keep = i <= 1 || i + 2 >= count;
        if (!keep) {
            const NodeCoord a = out.nodes[i - 1].coord;
            const NodeCoord b = out.nodes[i].coord;
            const NodeCoord c = out.nodes[i + 1].coord;
            keep = (b.x - a.x) != (c.x - b.x) || (b.z - a.z) != (c.z - b.z);
        }
        if (keep) corners_.push_back(static_cast<std::uint32_t>(i));
    }
    const std::uint32_t mask = query.traversableTags;
    auto canJoin = [&](std::uint32_t i, std::uint32_t j) {
        if (!anyPenalty && runs_[i] != runs_[j]) return false;
        return LineClear(graph, ToGrid(graph, waypoint(i)), ToGrid(graph, waypoint(j)), out.nodes[i].coord,
                         out.nodes[j].coord, mask, anyPenalty, out.nodes[i].penalty);
    };
    const std::size_t lastCorner = corners_.size() - 1;
    std::size_t anchor = 0;  // waypoint 0 is already in points
    while (anchor < lastCorner) {
        std::size_t reach = anchor + 1;
        while (reach < lastCorner && canJoin(corners_[anchor], corners_[reach + 1])) ++reach;
        out.points.push_back(waypoint(corners_[reach]));
        anchor = reach;
    }
}

}  // namespace engine::nav
