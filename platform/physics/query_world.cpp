#include "platform/physics/query_world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"

namespace engine {
namespace {

// A collider spanning more cells than this is kept in one list that every query reads.
constexpr int kMaxCellsPerEntry = 64;
constexpr int kMaxCellsPerAxis = 256;

bool InMask(int layer, int layerMask) {
    if (layerMask == Physics::AllLayers) return true;
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

}  // namespace

QueryWorld& QueryWorld::Get() {
    // Never destroyed: colliders of the default engine's scenes are torn down at process exit,
    // after function-local statics created later than it, and must still find their world.
    static QueryWorld& world = *new QueryWorld;
    return world;
}

void QueryWorld::Add(Collider& collider) {
    EnsureHook();
    collider.creationOrder_ = nextOrder_++;
    collider.slot_ = entries_.size();
    Entry e;
    e.collider = &collider;
    entries_.push_back(e);
}

void QueryWorld::Remove(Collider& collider) {
    if (collider.slot_ < entries_.size() && entries_[collider.slot_].collider == &collider) {
        entries_[collider.slot_].collider = nullptr;
        hasHoles_ = true;
    }
    collider.slot_ = std::numeric_limits<std::size_t>::max();
}

void QueryWorld::EnsureHook() {
    Engine& engine = Engine::Current();
    if (!hookToken_.expired() && hookEngine_ == &engine) return;
    auto token = std::make_shared<int>(0);
    engine.AddFrameHook(FramePhase::PostUpdate, [this, token] { CheckTriggers(); });
    hookToken_ = token;
    hookEngine_ = &engine;
}

void QueryWorld::Compact() {
    std::vector<Entry> kept;
    kept.reserve(entries_.size());
    for (Entry& e : entries_) {
        if (!e.collider) continue;
        e.collider->slot_ = kept.size();
        kept.push_back(e);
    }
    entries_ = std::move(kept);
    hasHoles_ = false;
}

void QueryWorld::Sync() {
    if (hasHoles_) Compact();
    for (Entry& e : entries_) {
        e.shape = e.collider->ComputeWorldShape();
        e.box = BoundsOf(e.shape);
    }
    Layout();
    placed_ = 0;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) Place(i);
    placed_ = entries_.size();
    laidOut_ = true;
    MarkSynced();
}

void QueryWorld::MarkSynced() {
    Engine& engine = Engine::Current();
    if (!engine.inFrame()) return;
    syncToken_ = hookToken_;
    syncFrame_ = engine.time().frameCount;
}

void QueryWorld::SyncIfStale() {
    EnsureHook();
    Engine& engine = Engine::Current();
    if (!laidOut_) {
        Sync();
        return;
    }
    if (!engine.inFrame()) {
        if (Physics::syncOutsideFrames) {
            Sync();
        } else {
            PlacePending();
        }
        return;
    }
    const auto current = hookToken_.lock();
    const auto synced = syncToken_.lock();
    if (!synced || synced != current || syncFrame_ != engine.time().frameCount) {
        Sync();
    } else {
        PlacePending();
    }
}

void QueryWorld::Layout() {
    float minX = Mathf::Infinity, minZ = Mathf::Infinity;
    float maxX = Mathf::NegativeInfinity, maxZ = Mathf::NegativeInfinity;
    for (const Entry& e : entries_) {
        if (std::isfinite(e.box.min.x)) minX = std::min(minX, e.box.min.x);
        if (std::isfinite(e.box.min.z)) minZ = std::min(minZ, e.box.min.z);
        if (std::isfinite(e.box.max.x)) maxX = std::max(maxX, e.box.max.x);
        if (std::isfinite(e.box.max.z)) maxZ = std::max(maxZ, e.box.max.z);
    }
    if (!(minX <= maxX) || !(minZ <= maxZ)) {
        minX = minZ = 0.0f;
        maxX = maxZ = 1.0f;
    }
    const float k = std::ceil(std::sqrt(static_cast<float>(std::max<std::size_t>(entries_.size(), 1))));
    auto axis = [k](float lo, float hi, float& origin, float& cell, int& count) {
        const float extent = std::max(hi - lo, 1e-6f);
        origin = lo;
        cell = std::max(extent / k, 1e-6f);
        count = std::clamp(Mathf::CeilToInt(extent / cell), 1, kMaxCellsPerAxis);
        cell = std::max(cell, extent / static_cast<float>(count));
    };
    axis(minX, maxX, originX_, cellX_, nx_);
    axis(minZ, maxZ, originZ_, cellZ_, nz_);
    cells_.resize(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_));
    for (auto& cell : cells_) cell.clear();
    large_.clear();
}

QueryWorld::CellRange QueryWorld::CellsOf(const Aabb& box) const {
    auto ix = [this](float x) { return std::clamp(Mathf::FloorToInt((x - originX_) / cellX_), 0, nx_ - 1); };
    auto iz = [this](float z) { return std::clamp(Mathf::FloorToInt((z - originZ_) / cellZ_), 0, nz_ - 1); };
    CellRange r{ix(box.min.x), iz(box.min.z), ix(box.max.x), iz(box.max.z)};
    // A NaN bound (or min > max) falls back to the whole grid, which is never wrong.
    if (!(box.min.x <= box.max.x) || !(box.min.z <= box.max.z)) r = {0, 0, nx_ - 1, nz_ - 1};
    return r;
}

void QueryWorld::Place(std::uint32_t index) {
    const CellRange r = CellsOf(entries_[index].box);
    const int count = (r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1);
    if (count > kMaxCellsPerEntry) {
        large_.push_back(index);
        return;
    }
    for (int z = r.z0; z <= r.z1; ++z) {
        for (int x = r.x0; x <= r.x1; ++x) cells_[static_cast<std::size_t>(z) * nx_ + x].push_back(index);
    }
}

void QueryWorld::PlacePending() {
    for (std::size_t i = placed_; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.collider) continue;
        e.shape = e.collider->ComputeWorldShape();
        e.box = BoundsOf(e.shape);
        Place(static_cast<std::uint32_t>(i));
    }
    placed_ = entries_.size();
}

std::vector<std::uint32_t> QueryWorld::Candidates(const Aabb& box) {
    if (++stamp_ == 0) {
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    std::vector<std::uint32_t> out;
    auto take = [&](std::uint32_t index) {
        Entry& e = entries_[index];
        if (e.stamp == stamp_) return;
        e.stamp = stamp_;
        out.push_back(index);
    };
    const CellRange r = CellsOf(box);
    for (int z = r.z0; z <= r.z1; ++z) {
        for (int x = r.x0; x <= r.x1; ++x) {
            for (std::uint32_t index : cells_[static_cast<std::size_t>(z) * nx_ + x]) take(index);
        }
    }
    for (std::uint32_t index : large_) take(index);
    std::sort(out.begin(), out.end());
    return out;
}

bool QueryWorld::Accepts(const Entry& e, int layerMask, bool hitTriggers) const {
    if (!e.collider || !e.collider->IsLive()) return false;
    if (!hitTriggers && e.collider->isTrigger) return false;
    return InMask(e.collider->gameObject().layer(), layerMask);
}

std::vector<Ref<Collider>> QueryWorld::Overlap(const WorldShape& query, int layerMask, bool hitTriggers) {
    SyncIfStale();
    const Aabb box = BoundsOf(query);
    std::vector<Ref<Collider>> out;
    for (std::uint32_t index : Candidates(box)) {
        const Entry& e = entries_[index];
        if (!Accepts(e, layerMask, hitTriggers) || !e.box.Overlaps(box)) continue;
        if (ShapesOverlap(e.shape, query)) out.emplace_back(e.collider);
    }
    return out;
}

std::vector<RaycastHit> QueryWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                               bool hitTriggers) {
    std::vector<RaycastHit> out;
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance >= 0.0f)) return out;
    SyncIfStale();
    // Rays are rare (a pointer press), so they test every collider rather than walk the grid.
    for (const Entry& e : entries_) {
        if (!Accepts(e, layerMask, hitTriggers)) continue;
        if (auto hit = RayIntersect(e.shape, origin, dir, maxDistance)) {
            out.push_back(RaycastHit{Ref<Collider>(e.collider), hit->point, hit->normal, hit->distance});
        }
    }
    return out;
}

void QueryWorld::CheckTriggers() {
    Sync();
    bool anyTrigger = false;
    for (const Entry& e : entries_) anyTrigger = anyTrigger || (e.collider->isTrigger && e.collider->IsLive());
    if (!anyTrigger && pairs_.empty()) return;

    std::vector<Pair> now;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& t = entries_[i];
        if (!t.collider->isTrigger || !t.collider->IsLive()) continue;
        for (std::uint32_t j : Candidates(t.box)) {
            const Entry& o = entries_[j];
            if (j == i || !o.collider->IsLive() || !o.box.Overlaps(t.box)) continue;
            if (!ShapesOverlap(t.shape, o.shape)) continue;
            Collider* first = t.collider->creationOrder() < o.collider->creationOrder() ? t.collider : o.collider;
            Collider* second = first == t.collider ? o.collider : t.collider;
            now.push_back(Pair{first->creationOrder(), second->creationOrder(), first, second});
        }
    }
    auto less = [](const Pair& x, const Pair& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    };
    auto same = [](const Pair& x, const Pair& y) { return x.first == y.first && x.second == y.second; };
    std::sort(now.begin(), now.end(), less);
    now.erase(std::unique(now.begin(), now.end(), same), now.end());

    std::vector<Pair> exits;
    std::vector<Pair> enters;
    std::size_t a = 0;
    std::size_t b = 0;
    while (a < pairs_.size() || b < now.size()) {
        if (b == now.size() || (a < pairs_.size() && less(pairs_[a], now[b]))) {
            // Only colliders that moved apart say goodbye: one that was destroyed, disabled or
            // deactivated leaves without an exit message, as in the engine.
            const Pair& p = pairs_[a++];
            if (p.a && p.b && p.a->IsLive() && p.b->IsLive()) exits.push_back(p);
        } else if (a == pairs_.size() || less(now[b], pairs_[a])) {
            enters.push_back(now[b++]);
        } else {
            ++a;
            ++b;
        }
    }
    pairs_ = std::move(now);

    auto send = [](const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
        if (!self || !other) return;
        std::vector<Ref<Behaviour>> receivers;
        for (const auto& c : self->gameObject().components()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(behaviour);
        }
        for (const Ref<Behaviour>& r : receivers) {
            if (!r || !other) continue;
            try {
                if (enter) {
                    Collider::SendTriggerEnter(*r, *other);
                } else {
                    Collider::SendTriggerExit(*r, *other);
                }
            } catch (const std::exception& e) {
                Debug::LogError(fmt::format("exception in {} of {} on '{}': {}", enter ? "OnTriggerEnter" : "OnTriggerExit",
                                            r->TypeName(), r->gameObject().path(), e.what()));
            } catch (...) {
                Debug::LogError(fmt::format("exception in {} of {} on '{}'", enter ? "OnTriggerEnter" : "OnTriggerExit",
                                            r->TypeName(), r->gameObject().path()));
            }
        }
    };
    for (const Pair& p : exits) {
        send(p.a, p.b, false);
        send(p.b, p.a, false);
    }
    for (const Pair& p : enters) {
        send(p.a, p.b, true);
        send(p.b, p.a, true);
    }
}

}  // namespace engine
