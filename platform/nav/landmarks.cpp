#include "platform/nav/landmarks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace engine::nav {

namespace {

constexpr double kSqrt2 = 1.41421356237309504880;
constexpr double kInf = std::numeric_limits<double>::infinity();
// Distances above this are not stored: the rounding margin and the sentinel must stay apart.
constexpr double kLargestStored = 1.0e36;

// The grid as one setting sees it, and a Dijkstra over the search's moves and cost rule.
struct Ground {
    int w = 0;
    int d = 0;
    double halfStraight = 0.0;
    double halfDiagonal = 0.0;
    std::vector<std::uint8_t> open;  // traversable for the mask
    std::vector<double> factor;      // 1 + scale x penalty

    Ground(const GridGraph& graph, std::uint32_t mask, double scale)
        : w(graph.width()), d(graph.depth()), halfStraight(0.5 * graph.nodeSize()),
          halfDiagonal(0.5 * graph.nodeSize() * kSqrt2), open(graph.nodeCount()), factor(graph.nodeCount()) {
        for (std::size_t i = 0; i < graph.nodeCount(); ++i) {
            const GridNode& n = graph.NodeByIndex(static_cast<int>(i));
            open[i] = n.walkable && ((mask >> n.tag) & 1u) != 0 ? 1 : 0;
            factor[i] = 1.0 + scale * static_cast<double>(n.penalty);
        }
    }

    bool Open(int x, int z) const {
        return x >= 0 && z >= 0 && x < w && z < d && open[static_cast<std::size_t>(z) * w + x] != 0;
    }

    // Calls visit(neighbour, half length) for every move the search allows from node i.
    template <typename Visit>
    void Moves(std::uint32_t i, Visit&& visit) const {
        const int x = static_cast<int>(i % static_cast<std::uint32_t>(w));
        const int z = static_cast<int>(i / static_cast<std::uint32_t>(w));
        const bool l = Open(x - 1, z);
        const bool r = Open(x + 1, z);
        const bool dn = Open(x, z - 1);
        const bool up = Open(x, z + 1);
        if (l) visit(i - 1, halfStraight);
        if (r) visit(i + 1, halfStraight);
        if (dn) visit(i - w, halfStraight);
        if (up) visit(i + w, halfStraight);
        if (l && dn && Open(x - 1, z - 1)) visit(i - w - 1, halfDiagonal);
        if (r && dn && Open(x + 1, z - 1)) visit(i - w + 1, halfDiagonal);
        if (l && up && Open(x - 1, z + 1)) visit(i + w - 1, halfDiagonal);
        if (r && up && Open(x + 1, z + 1)) visit(i + w + 1, halfDiagonal);
    }

    void Dijkstra(std::uint32_t from, std::vector<double>& dist) const {
        dist.assign(open.size(), kInf);
        using Item = std::pair<double, std::uint32_t>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> heap;
        dist[from] = 0.0;
        heap.push({0.0, from});
        while (!heap.empty()) {
            // Plain names, not a structured binding: the lambda below captures g (clang 14, which
            // builds the fuzz targets, cannot capture bindings).
            const double g = heap.top().first;
            const std::uint32_t i = heap.top().second;
            heap.pop();
            if (g > dist[i]) continue;
            const double fi = factor[i];
            Moves(i, [&](std::uint32_t n, double half) {
                const double ng = g + half * (fi + factor[n]);
                if (ng < dist[n]) {
                    dist[n] = ng;
                    heap.push({ng, n});
                }
            });
        }
    }

    // Nodes of the largest connected region (ties: the one holding the lowest index), lowest first.
    std::vector<std::uint32_t> LargestRegion() const {
        std::vector<std::uint8_t> seen(open.size(), 0);
        std::vector<std::uint32_t> best;
        std::vector<std::uint32_t> region;
        for (std::uint32_t seed = 0; seed < open.size(); ++seed) {
            if (!open[seed] || seen[seed]) continue;
            region.clear();
            region.push_back(seed);
            seen[seed] = 1;
            for (std::size_t head = 0; head < region.size(); ++head) {
                Moves(region[head], [&](std::uint32_t n, double) {
                    if (seen[n]) return;
                    seen[n] = 1;
                    region.push_back(n);
                });
            }
            if (region.size() > best.size()) best.swap(region);
        }
        std::sort(best.begin(), best.end());
        return best;
    }
};

}  // namespace

void LandmarkSet::Build(const GridGraph& graph, std::uint32_t tagMask, double scale) {
    built_ = true;
    usable_ = false;
    revision_ = graph.revision();
    mask_ = tagMask;
    scale_ = scale;
    count_ = 0;
    margin_ = 0.0;
    landmarks_.clear();
    table_.clear();
    if (graph.nodeCount() == 0) return;

    const Ground ground(graph, tagMask, scale);
    const std::vector<std::uint32_t> region = ground.LargestRegion();
    if (region.empty()) return;
    const int count = static_cast<int>(std::min<std::size_t>(kCount, region.size()));

    table_.assign(graph.nodeCount() * kCount, kUnreachable);
    std::vector<double> dist;
    std::vector<double> nearest(graph.nodeCount(), kInf);  // to the closest chosen landmark
    double largest = 0.0;
    // Farthest first: from the region's first node, then from each landmark in turn.
    ground.Dijkstra(region.front(), dist);
    for (int l = 0; l < count; ++l) {
        std::uint32_t pick = region.front();
        double far = -1.0;
        for (const std::uint32_t n : region) {
            const double v = l == 0 ? dist[n] : nearest[n];
            if (v > far) {
                far = v;
                pick = n;
            }
        }
        landmarks_.push_back(pick);
        ground.Dijkstra(pick, dist);
        for (std::size_t n = 0; n < dist.size(); ++n) {
            if (!std::isfinite(dist[n])) continue;
            if (dist[n] > kLargestStored) return;  // unusable: costs beyond float's reach
            largest = std::max(largest, dist[n]);
            table_[n * kCount + static_cast<std::size_t>(l)] = static_cast<float>(dist[n]);
            nearest[n] = std::min(nearest[n], dist[n]);
        }
    }
    count_ = count;
    // Each stored distance is within 2^-24 of its value relative to itself, and the float
    // subtraction in Bound (or in the search) rounds by as much again relative to the result:
    // at most 3 x 2^-24 of the largest distance in all. Twice that, plus the double sums' own
    // rounding (far smaller), is the margin.
    margin_ = largest * std::ldexp(1.0, -21);
    usable_ = true;
}

bool LandmarkSet::Separated(std::uint32_t a, std::uint32_t b) const {
    const float* da = Distances(a);
    const float* db = Distances(b);
    for (int l = 0; l < kCount; ++l) {
        if ((da[l] == kUnreachable) != (db[l] == kUnreachable)) return true;
    }
    return false;
}

double LandmarkSet::Bound(std::uint32_t v, std::uint32_t t) const {
    if (!usable_ || Separated(v, t)) return 0.0;
    const float* dv = Distances(v);
    const float* dt = Distances(t);
    float best = 0.0f;
    for (int l = 0; l < kCount; ++l) {
        const float diff = std::fabs(dt[l] - dv[l]);
        best = diff > best ? diff : best;
    }
    return std::max(0.0, static_cast<double>(best) - margin_);
}

}  // namespace engine::nav
