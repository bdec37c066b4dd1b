#include "platform/nav/path_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/core/debug.h"

namespace engine::nav {

namespace {

// Node meta word: epoch << kEpochShift | kClosed | parent move.
constexpr std::uint32_t kEpochShift = 4;
constexpr std::uint32_t kEpochs = 1u << (16 - kEpochShift);  // epoch 0 is never current
constexpr std::uint16_t kClosed = 8;
constexpr std::uint16_t kMoveBits = 7;
constexpr double kSqrt2 = 1.41421356237309504880;
// Two crossings closer than this (as a fraction of a segment) count as passing through a node
// corner, where both nodes beside the corner must be clear: rounding must not let a line slip
// diagonally past a blocked node.
constexpr double kCornerEpsilon = 1e-9;

inline bool Traversable(const GridNode& n, std::uint32_t mask) {
    return n.walkable && ((mask >> n.tag) & 1u) != 0;
}

// Moves by number: left, right, down (-z), up (+z), then the diagonals down-left, down-right,
// up-left, up-right. A node's meta word keeps the move that reached it.
constexpr int kMoveX[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
constexpr int kMoveZ[8] = {0, 0, -1, 1, -1, -1, 1, 1};
inline std::int64_t MoveOffset(int move, std::int64_t row) { return kMoveZ[move] * row + kMoveX[move]; }

GridPoint ToGrid(const GridGraph& graph, Vector3 p) {
    const Vector3 o = graph.origin();
    // Far outside the grid every distance would round to the same value; a box a grid's size
    // around it keeps the nearest node the one towards the point.
    const auto bound = [](double u, int count) {
        const double margin = static_cast<double>(count) + 1.0;
        return std::clamp(u, -margin, static_cast<double>(count) + margin);
    };
    return {bound((static_cast<double>(p.x) - o.x) / graph.nodeSize(), graph.width()),
            bound((static_cast<double>(p.z) - o.z) / graph.nodeSize(), graph.depth())};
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
        if (!best || sq < bestSq || (sq == bestSq && index < *best)) {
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

template <typename Entry>
inline bool Before(const Entry& a, const Entry& b) {
    return Before(a.key, a.h, b.key, b.h);
}

// Sift-down of the entry at `i` in a heap of n entries.
template <typename Entry>
void SiftDown(Entry* h, std::size_t n, std::size_t i) {
    const Entry moving = h[i];
    for (std::size_t child = 2 * i + 1; child < n; child = 2 * i + 1) {
        if (child + 1 < n) child += static_cast<std::size_t>(Before(h[child + 1], h[child]));
        if (!Before(h[child], moving)) break;
        h[i] = h[child];
        i = child;
    }
    h[i] = moving;
}

}  // namespace

Path PathSearch::Find(const GridGraph& graph, const PathQuery& query) {
    Path out;
    Find(graph, query, out);
    return out;
}

void PathSearch::Prepare(std::size_t nodeCount) {
    if (meta_.size() < nodeCount) {
        meta_.resize(nodeCount, 0);
        g_.resize(nodeCount, 0.0);
    }
    if (++epoch_ >= kEpochs) {  // old epochs would come round again: forget them
        std::fill(meta_.begin(), meta_.end(), std::uint16_t{0});
        epoch_ = 1;
    }
}

void PathSearch::ResetOpen(double bucketWidth, double quantum) {
    if (buckets_.empty()) {
        buckets_.resize(kBuckets);
        occupied_.assign(kBuckets / 64, 0);
    }
    // A search that stopped at its goal leaves entries behind.
    for (std::size_t word = 0; word < occupied_.size(); ++word) {
        for (std::uint64_t bits = occupied_[word]; bits != 0; bits &= bits - 1) {
            buckets_[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))].clear();
        }
        occupied_[word] = 0;
    }
    heap_.clear();
    parked_ = 0;
    bucket_ = 0;
    keyToBand_ = (std::isfinite(bucketWidth) && bucketWidth > 0.0) ? quantum / bucketWidth : 0.0;
    if (!std::isfinite(keyToBand_) || !(keyToBand_ >= 0.0)) keyToBand_ = 0.0;
}

void PathSearch::Push(OpenEntry entry) {
    const double q = entry.key * keyToBand_;
    if (q >= static_cast<double>(bucket_ + 1)) {
        // A later band. The ring spans the widest f step, so the clamp never changes the order;
        // it only keeps the slot number defined whatever the arithmetic did.
        const double lastInRing = static_cast<double>(bucket_ + static_cast<std::int64_t>(kBuckets) - 1);
        const std::int64_t b = q < lastInRing ? static_cast<std::int64_t>(q) : static_cast<std::int64_t>(lastInRing);
        const auto slot = static_cast<std::size_t>(b) & (kBuckets - 1);
        buckets_[slot].push_back(entry);
        occupied_[slot >> 6] |= std::uint64_t{1} << (slot & 63);
        ++parked_;
        return;
    }
    // The current band (or below it by rounding, which the heap orders all the same).
    heap_.push_back(entry);
    OpenEntry* h = heap_.data();
    std::size_t i = heap_.size() - 1;
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!Before(entry, h[parent])) break;
        h[i] = h[parent];
        i = parent;
    }
    h[i] = entry;
}

void PathSearch::NextBucket() {
    // Every parked entry lies in the ring after the current bucket, so the first occupied slot
    // after it (going round) is the next band.
    const auto current = static_cast<std::size_t>(bucket_) & (kBuckets - 1);
    std::size_t slot = (current + 1) & (kBuckets - 1);
    std::size_t word = slot >> 6;
    std::uint64_t bits = occupied_[word] & (~std::uint64_t{0} << (slot & 63));
    while (bits == 0) {
        word = (word + 1) & (kBuckets / 64 - 1);
        bits = occupied_[word];
    }
    slot = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    bucket_ += static_cast<std::int64_t>((slot - current) & (kBuckets - 1));
    occupied_[word] &= ~(std::uint64_t{1} << (slot & 63));
    std::vector<OpenEntry>& band = buckets_[slot];
    parked_ -= band.size();
    heap_.assign(band.begin(), band.end());
    band.clear();
    const std::size_t n = heap_.size();
    for (std::size_t i = n / 2; i-- > 0;) SiftDown(heap_.data(), n, i);
}

bool PathSearch::Pop(OpenEntry& out) {
    if (heap_.empty()) {
        if (parked_ == 0) return false;
        NextBucket();
    }
    // Floyd's order: walk the hole at the root down to a leaf along the smaller children, then
    // let the last entry rise from there. Half the comparisons of the usual sift-down, and the
    // walk down has no data-dependent exit.
    out = heap_.front();
    const OpenEntry last = heap_.back();
    heap_.pop_back();
    const std::size_t n = heap_.size();
    if (n == 0) return true;
    OpenEntry* h = heap_.data();
    std::size_t i = 0;
    for (std::size_t child = 1; child < n; child = 2 * i + 1) {
        if (child + 1 < n) child += static_cast<std::size_t>(Before(h[child + 1], h[child]));
        h[i] = h[child];
        i = child;
    }
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!Before(last, h[parent])) break;
        h[i] = h[parent];
        i = parent;
    }
    h[i] = last;
    return true;
}

std::size_t PathSearch::landmarkBytes() const {
    std::size_t bytes = 0;
    for (const LandmarkSet& set : landmarkSets_) bytes += set.memoryBytes();
    return bytes;
}

const LandmarkSet* PathSearch::Landmarks(const GridGraph& graph, std::uint32_t mask, double scale) {
    ++uses_;
    std::size_t slot = landmarkSets_.size();
    for (std::size_t i = 0; i < landmarkSets_.size(); ++i) {
        if (landmarkSets_[i].Matches(graph, mask, scale)) {
            slot = i;
            break;
        }
    }
    if (slot == landmarkSets_.size()) {
        // Over the budget on its own: never built, the setting searches with the octile bound.
        const std::size_t needed = LandmarkBytesFor(graph);
        if (needed > landmarkBudget_) return nullptr;
        if (landmarkSets_.size() < kLandmarkSets) {
            landmarkSets_.emplace_back();
            lastUsed_.push_back(0);
        } else {
            slot = static_cast<std::size_t>(std::min_element(lastUsed_.begin(), lastUsed_.end()) - lastUsed_.begin());
        }
        // Drop the tables used longest ago until the new ones fit beside the rest.
        landmarkSets_[slot] = LandmarkSet{};
        for (;;) {
            const std::size_t held = landmarkBytes();
            if (held + needed <= landmarkBudget_) break;
            std::size_t oldest = slot;
            for (std::size_t i = 0; i < landmarkSets_.size(); ++i) {
                if (i == slot || landmarkSets_[i].memoryBytes() == 0) continue;
                if (oldest == slot || lastUsed_[i] < lastUsed_[oldest]) oldest = i;
            }
            if (oldest == slot) break;
            landmarkSets_[oldest] = LandmarkSet{};
            lastUsed_[oldest] = 0;
        }
        landmarkSets_[slot].Build(graph, mask, scale);
        ++landmarkBuilds_;
    }
    lastUsed_[slot] = uses_;
    return landmarkSets_[slot].usable() ? &landmarkSets_[slot] : nullptr;
}

namespace {

double EffectiveScale(float penaltyScale) {
    return (std::isfinite(penaltyScale) && penaltyScale > 0.0f) ? penaltyScale : 0.0;
}

}  // namespace

std::optional<std::uint32_t> PathSearch::NearestCached(const GridGraph& graph, GridPoint p, std::uint32_t mask) {
    for (const NearestEntry& e : nearest_) {
        if (e.used && e.revision == graph.revision() && e.mask == mask && e.u == p.u && e.v == p.v) return e.node;
    }
    NearestEntry& slot = nearest_[nearestNext_];
    nearestNext_ = (nearestNext_ + 1) % nearest_.size();
    ++nearestScans_;
    slot = {true, graph.revision(), mask, p.u, p.v, NearestTraversable(graph, p, mask)};
    return slot.node;
}

void PathSearch::PrepareLandmarks(const GridGraph& graph, std::uint32_t traversableTags, float penaltyScale) {
    if (graph.nodeCount() == 0) return;
    Landmarks(graph, traversableTags, EffectiveScale(penaltyScale));
}

void PathSearch::Find(const GridGraph& graph, const PathQuery& query, Path& out) {
    out.Clear();
    if (graph.nodeCount() == 0) return;
    // A NaN or infinite end has no nearest node: the search fails instead of aiming anywhere.
    const auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!finite(query.start) || !finite(query.destination)) {
        Debug::LogError("PathSearch: a path from or to a position that is not finite; no path");
        return;
    }
    // Nothing the query may enter: fail at once, not after scanning the grid for a node.
    if (graph.TraversableCount(query.traversableTags) == 0) return;
    const LandmarkSet* landmarks =
        useLandmarks_ ? Landmarks(graph, query.traversableTags, EffectiveScale(query.penaltyScale)) : nullptr;
    if (landmarks != nullptr) {
        Search<true>(graph, query, landmarks, out);
    } else {
        Search<false>(graph, query, nullptr, out);
    }
}

template <bool kUseLandmarks>
void PathSearch::Search(const GridGraph& graph, const PathQuery& query, const LandmarkSet* landmarks, Path& out) {
    const std::uint32_t mask = query.traversableTags;
    const double k = EffectiveScale(query.penaltyScale);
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
        const std::optional<std::uint32_t> nearest = NearestCached(graph, startPoint, mask);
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
                                          : *NearestCached(graph, destPoint, mask);

    if constexpr (kUseLandmarks) {
        // Start and goal in regions no landmark links: the goal is out of reach, the search
        // expands everything reachable whatever its order, and the bound has nothing to say.
        if (landmarks->Separated(start, goal)) {
            Search<false>(graph, query, nullptr, out);
            return;
        }
    }

    Prepare(graph.nodeCount());
    std::uint16_t* meta = meta_.data();
    double* g = g_.data();
    const auto seenBits = static_cast<std::uint16_t>(epoch_ << kEpochShift);
    const auto closedBits = static_cast<std::uint16_t>(seenBits | kClosed);
    const GridNode* nodes = graph.nodes().data();
    const std::uint32_t* packed = graph.packedNodes();
    const std::uint64_t mask64 = mask;  // code 32 (unwalkable) shifts in a zero
    const auto uw = static_cast<std::uint32_t>(w);
    const int gx = static_cast<int>(goal % uw);
    const int gz = static_cast<int>(goal / uw);
    const double minFactor = 1.0 + k * static_cast<double>(graph.minWalkablePenalty());
    const double maxFactor = 1.0 + k * static_cast<double>(graph.maxWalkablePenalty());
    const double hScale = size * minFactor;
    auto octile = [&](int x, int z) {
        const int ax = std::abs(x - gx);
        const int az = std::abs(z - gz);
        const int lo = std::min(ax, az);
        const int hi = std::max(ax, az);
        return hScale * (static_cast<double>(hi - lo) + kSqrt2 * static_cast<double>(lo));
    };
    // The landmark bound: the goal's distances are fixed for the search, each node's are one
    // 32-byte row of the table; the maximum over the row is taken lane by lane.
    constexpr int kL = LandmarkSet::kCount;
    alignas(32) float goalDist[kL] = {};
    const float* table = nullptr;
    double margin = 0.0;
    if constexpr (kUseLandmarks) {
        std::copy_n(landmarks->Distances(goal), kL, goalDist);
        table = landmarks->Distances(0);
        margin = landmarks->margin();
    }
    auto heuristic = [&](std::uint32_t i, int x, int z) {
        const double o = octile(x, z);
        if constexpr (kUseLandmarks) {
            const float* row = table + std::size_t{i} * kL;
            float best = 0.0f;
            for (int l = 0; l < kL; ++l) {
                const float diff = std::fabs(goalDist[l] - row[l]);
                best = diff > best ? diff : best;
            }
            const double a = static_cast<double>(best) - margin;
            return a > o ? a : o;
        } else {
            static_cast<void>(i);
            return o;
        }
    };
    auto factor = [&](std::uint32_t i) {
        std::uint32_t penalty = packed[i] >> 8;
        if (penalty == GridGraph::kPackedPenaltyOverflow) penalty = nodes[i].penalty;
        return 1.0 + k * static_cast<double>(penalty);
    };
    auto traversable = [&](std::uint32_t i) { return static_cast<std::uint32_t>(mask64 >> (packed[i] & 0xFFu)) & 1u; };
    // Row and column of a node without an integer division (the slowest step of an expansion
    // otherwise): the quotient through a reciprocal, corrected by one where rounding erred.
    const double invWidth = 1.0 / static_cast<double>(w);
    auto coord = [&](std::uint32_t i, int& x, int& z) {
        int q = static_cast<int>(static_cast<double>(i) * invWidth);
        int rem = static_cast<int>(i) - q * w;
        if (rem < 0) {
            --q;
            rem += w;
        } else if (rem >= w) {
            ++q;
            rem -= w;
        }
        x = rem;
        z = q;
    };

    std::int64_t moveOffset[8];
    for (int m = 0; m < 8; ++m) moveOffset[m] = MoveOffset(m, w);
    const double halfStraight = 0.5 * size;
    const double halfDiagonal = 0.5 * size * kSqrt2;
    const double half[8] = {halfStraight, halfStraight, halfStraight, halfStraight,
                            halfDiagonal, halfDiagonal, halfDiagonal, halfDiagonal};

    // The node most likely to be expanded next is the top of the open list: asking for its
    // neighbourhood now lets those reads overlap with this node's work. The rows above and below
    // a node are far apart in memory and usually not in cache when its turn comes.
    const std::uint32_t lastIndex = static_cast<std::uint32_t>(graph.nodeCount()) - 1;
    auto prefetch = [&](std::uint32_t n) {
        const std::uint32_t below = n > uw ? n - uw - 1 : 0;
        const std::uint32_t above = std::min(n + uw - 1, lastIndex);
        __builtin_prefetch(meta + below);
        __builtin_prefetch(meta + above);
        __builtin_prefetch(packed + below);
        __builtin_prefetch(packed + above);
        __builtin_prefetch(g + below);
        __builtin_prefetch(g + above);
        if constexpr (kUseLandmarks) {
            // Three rows of three nodes: 96 bytes each, so up to two lines a row.
            for (const std::uint32_t r : {below, n - 1, above}) {
                __builtin_prefetch(table + std::size_t{r} * kL);
                __builtin_prefetch(table + std::size_t{r} * kL + 2 * kL);
            }
        }
    };

    // Keys: f in quanta of 2^-32 of the start's f scale, measured from the start's f. Rounding
    // to the nearest quantum keeps keys in f order and lets an entry up to one quantum dearer
    // than the cheapest come first, so a complete path costs at most one quantum above optimal.
    double fBase = 0.0;
    double invQuantum = 0.0;
    {
        int sx = 0;
        int sz = 0;
        coord(start, sx, sz);
        const double h = heuristic(start, sx, sz);
        const double quantum = std::ldexp(h + hScale, -32);
        // f rises by at most the dearest step plus the heuristic's change over it, so one ring of
        // buckets over that width holds every open entry (see the open list in the header). The
        // octile bound changes by at most the cheapest step over a step, the landmark bound by
        // at most the step's own cost (plus its rounding margin on either side).
        const double dearest = kSqrt2 * size * maxFactor;
        const double rise = kUseLandmarks ? 2.0 * dearest + 2.0 * margin : kSqrt2 * size * (maxFactor + minFactor);
        const double span = rise * (1.0 + 1e-9) + 2.0 * quantum;
        ResetOpen(span / static_cast<double>(kBuckets - 3), quantum);
        fBase = h;
        invQuantum = (std::isfinite(quantum) && quantum > 0.0) ? 1.0 / quantum : 0.0;
        g[start] = 0.0;
        meta[start] = seenBits;
        Push({0.0, static_cast<float>(h), start});
    }
    // Adding and taking away 2^52 rounds a non-negative double below 2^52 to an integer, in order.
    constexpr double kRound = 4503599627370496.0;
    auto key = [&](double f) { return ((f - fBase) * invQuantum + kRound) - kRound; };
    bool reached = false;
    int expanded = 0;

    OpenEntry top{};
    while (Pop(top)) {
        const std::uint32_t cur = top.node;
        if ((meta[cur] & ~kMoveBits) == closedBits) continue;  // an outdated entry of a node already expanded
        meta[cur] |= kClosed;
        ++expanded;
        if (cur == goal) {
            reached = true;
            break;
        }
        if (!heap_.empty()) prefetch(heap_.front().node);
        int x = 0;
        int z = 0;
        coord(cur, x, z);
        const double gc = g[cur];
        const double fc = factor(cur);

        // Which moves are open, without a branch per neighbour: a neighbour beyond the border
        // reads the current node instead and is masked out.
        const std::uint32_t hasL = x > 0 ? 1u : 0u;
        const std::uint32_t hasR = x < w - 1 ? 1u : 0u;
        const std::uint32_t hasD = z > 0 ? 1u : 0u;
        const std::uint32_t hasU = z < d - 1 ? 1u : 0u;
        const std::uint32_t iD = cur - uw * hasD;
        const std::uint32_t iU = cur + uw * hasU;
        const std::uint32_t l = hasL & traversable(cur - hasL);
        const std::uint32_t r = hasR & traversable(cur + hasR);
        const std::uint32_t dn = hasD & traversable(iD);
        const std::uint32_t up = hasU & traversable(iU);
        const std::uint32_t ld = l & dn & traversable(iD - hasL);
        const std::uint32_t rd = r & dn & traversable(iD + hasR);
        const std::uint32_t lu = l & up & traversable(iU - hasL);
        const std::uint32_t ru = r & up & traversable(iU + hasR);
        std::uint32_t moves = l | r << 1 | dn << 2 | up << 3 | ld << 4 | rd << 5 | lu << 6 | ru << 7;

        for (; moves != 0; moves &= moves - 1) {
            const int m = std::countr_zero(moves);
            const auto nb = static_cast<std::uint32_t>(static_cast<std::int64_t>(cur) + moveOffset[m]);
            const std::uint16_t nm = meta[nb];
            const bool seen = (nm >> kEpochShift) == epoch_;
            const double ng = gc + half[m] * (fc + factor(nb));
            // A node already expanded is opened again when found cheaper: the key's quantum and
            // the landmark bound's rounding can each let a node come up a hair before its
            // cheapest route, and reopening keeps the result optimal all the same.
            if (seen && !(ng < g[nb])) continue;
            g[nb] = ng;
            meta[nb] = static_cast<std::uint16_t>(seenBits | m);
            const double h = heuristic(nb, x + kMoveX[m], z + kMoveZ[m]);
            Push({key(ng + h), static_cast<float>(h), nb});
        }
    }

    std::uint32_t last = goal;
    if (!reached) {
        // Everything reachable has been expanded: end on the expanded node nearest to the
        // destination (ties: lowest index).
        double bestSq = std::numeric_limits<double>::infinity();
        const auto count = static_cast<std::uint32_t>(graph.nodeCount());
        for (std::uint32_t i = 0; i < count; ++i) {
            if ((meta[i] & ~kMoveBits) != closedBits) continue;
            const double sq = DistSq(static_cast<int>(i % uw), static_cast<int>(i / uw), destPoint);
            if (sq < bestSq) {
                bestSq = sq;
                last = i;
            }
        }
    }
    out.status = (reached && destOnNode) ? PathStatus::Complete : PathStatus::Partial;
    out.cost = g[last];
    out.expandedNodes = expanded;
    BuildResult(graph, query, start, last, k, out);
}

void PathSearch::BuildResult(const GridGraph& graph, const PathQuery& query, std::uint32_t start,
                             std::uint32_t last, double scale, Path& out) {
    chain_.clear();
    const std::int64_t row = graph.width();
    for (std::uint32_t n = last; n != start; n = static_cast<std::uint32_t>(n - MoveOffset(meta_[n] & kMoveBits, row))) {
        chain_.push_back(n);
    }
    chain_.push_back(start);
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
