#include "platform/physics/query_world.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <exception>
#include <cstring>
#include <limits>
#include <type_traits>
#include <variant>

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
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].collider) continue;
        if (kept != i) entries_[kept] = entries_[i];
        entries_[kept].collider->slot_ = kept;
        ++kept;
    }
    entries_.resize(kept);
    hasHoles_ = false;
}

namespace {

// Bit for bit: a shape whose every number is unchanged has the same bounds and cells.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
    std::array<std::uint32_t, sizeof(T) / sizeof(std::uint32_t)> x{}, y{};
    std::memcpy(x.data(), &a, sizeof(T));
    std::memcpy(y.data(), &b, sizeof(T));
    return x == y;
}

bool SameShape(const WorldShape& a, const WorldShape& b) {
    if (a.index() != b.index()) return false;
    return std::visit([&b](const auto& x) { return SameBits(x, std::get<std::decay_t<decltype(x)>>(b)); }, a);
}

}  // namespace

void QueryWorld::ReadShapes() {
    moved_.assign(entries_.size(), true);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        WorldShape shape = e.collider->ComputeWorldShape();
        // Most colliders stand still from one sync to the next (and a moved one is read twice a
        // frame when a query comes before the trigger check).
        if (i < placed_ && SameShape(shape, e.shape)) {
            moved_[i] = false;
            continue;
        }
        e.shape = shape;
        e.box = BoundsOf(e.shape);
    }
}

void QueryWorld::Sync() {
    // Removing holes moves entries to other indices, which the cells hold: file them anew.
    const bool compacted = hasHoles_;
    if (hasHoles_) {
        Compact();
        placed_ = 0;  // entries have moved: every one is read and filed anew
    }
    ReadShapes();
    placed_ = entries_.size();
    if (LayoutStale()) {
        Layout();
        FileAll();
    } else if (compacted) {
        FileAll();
    } else {
        for (std::uint32_t i = 0; i < entries_.size(); ++i) {
            if (!moved_[i]) continue;
            Entry& e = entries_[i];
            bool beyond = false;
            const CellRange r = CellsOf(e.box, &beyond);
            if (r == e.cells && beyond == e.beyond) continue;
            Unfile(i);
            File(i);
        }
    }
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

bool QueryWorld::LayoutStale() const {
    if (!laidOut_) return true;
    // Slack of a few entries, so that a handful of colliders coming and going never re-lays a
    // small world out frame after frame.
    constexpr std::size_t kSlack = 8;
    const std::size_t n = entries_.size();
    if (n > 2 * layoutCount_ + kSlack || 2 * n + kSlack < layoutCount_) return true;
    return 4 * outside_ > n + kSlack || 4 * large_.size() > n + kSlack;
}

void QueryWorld::Layout() {
    float minX = Mathf::Infinity, minZ = Mathf::Infinity;
    float maxX = Mathf::NegativeInfinity, maxZ = Mathf::NegativeInfinity;
    extents_.clear();
    for (const Entry& e : entries_) {
        if (std::isfinite(e.box.min.x)) minX = std::min(minX, e.box.min.x);
        if (std::isfinite(e.box.min.z)) minZ = std::min(minZ, e.box.min.z);
        if (std::isfinite(e.box.max.x)) maxX = std::max(maxX, e.box.max.x);
        if (std::isfinite(e.box.max.z)) maxZ = std::max(maxZ, e.box.max.z);
        const float extent = std::max(e.box.max.x - e.box.min.x, e.box.max.z - e.box.min.z);
        if (std::isfinite(extent) && extent > 0.0f) extents_.push_back(extent);
    }
    if (!(minX <= maxX) || !(minZ <= maxZ)) {
        minX = minZ = 0.0f;
        maxX = maxZ = 1.0f;
    }
    const float spreadX = std::max(maxX - minX, 1e-6f);
    const float spreadZ = std::max(maxZ - minZ, 1e-6f);
    // Two typical colliders (the median extent) to a cell: a collider touches one or two cells
    // a side, and a cell holds a handful of colliders however close they stand. Colliders
    // without extent (points) fall back to one per cell on average over the spread.
    float typical = 0.0f;
    if (!extents_.empty()) {
        const auto mid = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
        std::nth_element(extents_.begin(), mid, extents_.end());
        typical = *mid;
    } else {
        typical = std::max(spreadX, spreadZ) / std::sqrt(static_cast<float>(std::max<std::size_t>(entries_.size(), 1)));
    }
    // The grid covers the spread and an eighth of it on each side (room to move before a
    // collider is filed in a border cell), within kMaxCellsPerAxis cells a side.
    const float coverX = spreadX * 1.25f;
    const float coverZ = spreadZ * 1.25f;
    cell_ = std::max({2.0f * typical, std::max(coverX, coverZ) / static_cast<float>(kMaxCellsPerAxis - 2), 1e-6f});
    nx_ = std::clamp(Mathf::CeilToInt(coverX / cell_) + 2, 1, kMaxCellsPerAxis);
    nz_ = std::clamp(Mathf::CeilToInt(coverZ / cell_) + 2, 1, kMaxCellsPerAxis);
    originX_ = minX - spreadX * 0.125f - cell_;
    originZ_ = minZ - spreadZ * 0.125f - cell_;
    cells_.resize(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_));
    layoutCount_ = entries_.size();
}

void QueryWorld::FileAll() {
    for (auto& cell : cells_) cell.clear();
    large_.clear();
    outside_ = 0;
    for (Entry& e : entries_) {
        e.cells = {};
        e.large = false;
        e.beyond = false;
    }
    for (std::uint32_t i = 0; i < entries_.size(); ++i) File(i);
}

QueryWorld::CellRange QueryWorld::CellsOf(const Aabb& box, bool* beyond) const {
    const auto ix = [this](float x) { return Mathf::FloorToInt((x - originX_) / cell_); };
    const auto iz = [this](float z) { return Mathf::FloorToInt((z - originZ_) / cell_); };
    const int x0 = ix(box.min.x), z0 = iz(box.min.z), x1 = ix(box.max.x), z1 = iz(box.max.z);
    CellRange r{std::clamp(x0, 0, nx_ - 1), std::clamp(z0, 0, nz_ - 1), std::clamp(x1, 0, nx_ - 1),
                std::clamp(z1, 0, nz_ - 1)};
    bool out = x0 < 0 || z0 < 0 || x1 >= nx_ || z1 >= nz_;
    // A NaN bound (or min > max) falls back to the whole grid, which is never wrong.
    if (!(box.min.x <= box.max.x) || !(box.min.z <= box.max.z)) {
        r = {0, 0, nx_ - 1, nz_ - 1};
        out = true;
    }
    if (beyond) *beyond = out;
    return r;
}

namespace {

void InsertSorted(std::vector<std::uint32_t>& list, std::uint32_t index) {
    list.insert(std::lower_bound(list.begin(), list.end(), index), index);
}

void EraseSorted(std::vector<std::uint32_t>& list, std::uint32_t index) {
    const auto it = std::lower_bound(list.begin(), list.end(), index);
    if (it != list.end() && *it == index) list.erase(it);
}

}  // namespace

void QueryWorld::File(std::uint32_t index) {
    Entry& e = entries_[index];
    bool beyond = false;
    const CellRange r = CellsOf(e.box, &beyond);
    e.cells = r;
    e.beyond = beyond;
    if (beyond) ++outside_;
    const int count = (r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1);
    if (count > kMaxCellsPerEntry) {
        e.large = true;
        InsertSorted(large_, index);
        return;
    }
    e.large = false;
    for (int z = r.z0; z <= r.z1; ++z) {
        for (int x = r.x0; x <= r.x1; ++x) InsertSorted(cells_[static_cast<std::size_t>(z) * nx_ + x], index);
    }
}

void QueryWorld::Unfile(std::uint32_t index) {
    Entry& e = entries_[index];
    if (e.beyond) --outside_;
    if (e.large) {
        EraseSorted(large_, index);
    } else {
        for (int z = e.cells.z0; z <= e.cells.z1; ++z) {
            for (int x = e.cells.x0; x <= e.cells.x1; ++x) EraseSorted(cells_[static_cast<std::size_t>(z) * nx_ + x], index);
        }
    }
    e.cells = {};
    e.large = false;
    e.beyond = false;
}

void QueryWorld::PlacePending() {
    for (std::size_t i = placed_; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.collider) continue;
        e.shape = e.collider->ComputeWorldShape();
        e.box = BoundsOf(e.shape);
        File(static_cast<std::uint32_t>(i));
    }
    placed_ = entries_.size();
}

bool QueryWorld::Candidates(const Aabb& box) {
    if (++stamp_ == 0) {
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    candidates_.clear();
    const auto take = [this](std::uint32_t index) {
        Entry& e = entries_[index];
        if (e.stamp == stamp_) return;
        e.stamp = stamp_;
        candidates_.push_back(index);
    };
    const CellRange r = CellsOf(box);
    for (int z = r.z0; z <= r.z1; ++z) {
        for (int x = r.x0; x <= r.x1; ++x) {
            for (std::uint32_t index : cells_[static_cast<std::size_t>(z) * nx_ + x]) take(index);
        }
    }
    for (std::uint32_t index : large_) take(index);
    return r.x0 == r.x1 && r.z0 == r.z1 && large_.empty();
}

bool QueryWorld::Accepts(const Entry& e, int layerMask, bool hitTriggers) const {
    if (!e.collider || !e.collider->IsLive()) return false;
    if (!hitTriggers && e.collider->isTrigger) return false;
    return InMask(e.collider->gameObject().layer(), layerMask);
}

void QueryWorld::Overlap(const WorldShape& query, int layerMask, bool hitTriggers, std::vector<Ref<Collider>>& out) {
    SyncIfStale();
    const Aabb box = BoundsOf(query);
    const bool ordered = Candidates(box);
    hits_.clear();
    for (std::uint32_t index : candidates_) {
        const Entry& e = entries_[index];
        if (!Accepts(e, layerMask, hitTriggers) || !e.box.Overlaps(box)) continue;
        if (ShapesOverlap(e.shape, query)) hits_.push_back(index);
    }
    // Entries lie in creation order; candidates from several cells come in cell order.
    if (!ordered) std::sort(hits_.begin(), hits_.end());
    out.clear();
    for (std::uint32_t index : hits_) out.emplace_back(entries_[index].collider);
}

std::vector<RaycastHit> QueryWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                               bool hitTriggers, bool sync) {
    std::vector<RaycastHit> out;
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance >= 0.0f)) return out;
    if (sync || !Engine::Current().inFrame()) {
        SyncIfStale();
    } else {
        // The last sync serves if this engine made it (a new engine syncs first, as every query).
        EnsureHook();
        const auto synced = syncToken_.lock();
        if (!laidOut_ || !synced || synced != hookToken_.lock()) {
            Sync();
        } else {
            PlacePending();
        }
    }
    // Rays are rare (a pointer press), so they test every collider rather than walk the grid.
    for (const Entry& e : entries_) {
        if (!Accepts(e, layerMask, hitTriggers)) continue;
        if (auto hit = RayIntersect(e.shape, origin, dir, maxDistance)) {
            out.push_back(RaycastHit{Ref<Collider>(e.collider), hit->point, hit->normal, hit->distance});
        }
    }
    return out;
}

bool QueryWorld::ObjectListens(Entry& e) {
    const GameObject& go = e.collider->gameObject();
    if (e.receivesKnown && e.receivesVersion == go.componentsVersion()) return e.receives;
    e.receives = ObjectListens(*e.collider);
    e.receivesKnown = true;
    e.receivesVersion = go.componentsVersion();
    return e.receives;
}

bool QueryWorld::ObjectListens(Collider& collider) {
    for (const auto& c : collider.gameObject().components()) {
        if (!c) continue;
        const std::type_info* type = &typeid(*c);
        auto it = listenerTypes_.find(type);
        if (it == listenerTypes_.end()) {
            auto* behaviour = dynamic_cast<Behaviour*>(c.get());
            it = listenerTypes_.emplace(type, behaviour && collider.ReceivesTriggerMessages(*behaviour)).first;
        }
        if (it->second) return true;
    }
    return false;
}

void QueryWorld::CheckTriggers() {
    Sync();
    listeners_.clear();
    bool anyTrigger = false;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const bool live = e.collider->IsLive();
        anyTrigger = anyTrigger || (live && e.collider->isTrigger);
        e.listens = live && ObjectListens(e);
        if (e.listens) listeners_.push_back(i);
    }
    if (pairs_.empty() && (!anyTrigger || listeners_.empty())) return;

    // Every pair that can raise a message has a listening side: scan from the listeners.
    now_.clear();
    if (anyTrigger) {
        for (const std::uint32_t i : listeners_) {
            const Entry& s = entries_[i];
            Candidates(s.box);
            for (const std::uint32_t j : candidates_) {
                const Entry& o = entries_[j];
                if (j == i || (o.listens && j < i)) continue;  // a pair of two listeners: found from the first
                if (!o.collider || !o.collider->IsLive()) continue;
                if (!s.collider->isTrigger && !o.collider->isTrigger) continue;
                if (!o.box.Overlaps(s.box) || !ShapesOverlap(s.shape, o.shape)) continue;
                Collider* first = i < j ? s.collider : o.collider;
                Collider* second = i < j ? o.collider : s.collider;
                now_.push_back(Pair{first->creationOrder(), second->creationOrder(), first, second});
            }
        }
    }
    auto less = [](const Pair& x, const Pair& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    };
    std::sort(now_.begin(), now_.end(), less);

    exits_.clear();
    enters_.clear();
    std::size_t a = 0;
    std::size_t b = 0;
    while (a < pairs_.size() || b < now_.size()) {
        if (b == now_.size() || (a < pairs_.size() && less(pairs_[a], now_[b]))) {
            // Only colliders that moved apart say goodbye: one that was destroyed, disabled or
            // deactivated leaves without an exit message, as in the engine.
            const Pair& p = pairs_[a++];
            if (p.a && p.b && p.a->IsLive() && p.b->IsLive()) exits_.push_back(p);
        } else if (a == pairs_.size() || less(now_[b], pairs_[a])) {
            enters_.push_back(now_[b++]);
        } else {
            ++a;
            ++b;
        }
    }
    pairs_.swap(now_);
    now_.clear();

    // A receiver may raise more messages' worth of changes, but the check is not run again
    // from inside it, so one buffer of receivers serves every message.
    auto send = [this](const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
        if (!self || !other) return;
        receivers_.clear();
        for (const auto& c : self->gameObject().components()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) receivers_.emplace_back(behaviour);
        }
        for (const Ref<Behaviour>& r : receivers_) {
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
    for (const Pair& p : exits_) {
        send(p.a, p.b, false);
        send(p.b, p.a, false);
    }
    for (const Pair& p : enters_) {
        send(p.a, p.b, true);
        send(p.b, p.a, true);
    }
}

}  // namespace engine
