// QueryWorld: the one store of every collider, behind Physics. It keeps each collider's world
// shape as of the last sync in a uniform grid over the x-z plane (the plane the map lies in),
// so an overlap query looks only at the colliders of the cells it touches: near O(hits) with
// hundreds of colliders. It also runs the per-frame trigger check through a post-update frame
// hook of the current engine. Colliders add and remove themselves; game code uses Physics.
//
// The grid is kept between frames: a sync re-reads every collider's shape but refiles only the
// colliders whose cells changed. Its cells are sized from the colliders' own extents (a few
// typical colliders to a cell, whatever their spread over the map), and it is laid out again only
// when the set of colliders has changed a lot (count, sizes, or many of them beyond its edges).
// Queries and the trigger check gather candidates into buffers the world keeps, so a warm query
// that fills a caller's buffer allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/shapes.h"

namespace engine {

class Engine;

class QueryWorld {
public:
    static QueryWorld& Get();

    void Add(Collider& collider);
    void Remove(Collider& collider);

    // Re-reads every collider's shape and refiles those that moved to other cells.
    void Sync();
    // Syncs when the rule of Physics says the cached shapes may be stale.
    void SyncIfStale();

    // Live colliders whose cached shape overlaps the query shape, in creation order, written
    // into `out` (cleared first; its capacity is reused).
    void Overlap(const WorldShape& query, int layerMask, bool hitTriggers, std::vector<Ref<Collider>>& out);
    // With sync false, inside a frame, the ray sees the shapes of the last sync (colliders added
    // since then placed where they stand).
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       bool hitTriggers, bool sync = true);

    // Compares the trigger overlaps with last frame's and sends exit, then enter messages. Only
    // pairs that can raise a message are followed: a trigger and another collider, live and
    // overlapping, where the object of at least one of the two has a behaviour that receives
    // trigger messages. A pair starts to count when it can, so a receiver added to an object
    // that already overlaps a trigger hears an enter at the next check.
    void CheckTriggers();

private:
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };
    struct Entry {
        Collider* collider = nullptr;  // null once the collider is gone
        WorldShape shape;
        Aabb box;
        std::uint32_t stamp = 0;
        CellRange cells;     // where it is filed (empty range: not filed)
        bool large = false;    // filed in large_ instead of cells
        bool beyond = false;   // reaches beyond the grid's edges (filed in its border cells)
        bool listens = false;  // scratch of CheckTriggers: its object receives trigger messages
        // Whether the object receives trigger messages, as of its component list's version.
        bool receives = false;
        bool receivesKnown = false;
        std::uint64_t receivesVersion = 0;
    };
    struct Pair {
        std::uint64_t first;  // creation orders, first < second
        std::uint64_t second;
        Ref<Collider> a;
        Ref<Collider> b;
    };

    QueryWorld() = default;
    void EnsureHook();
    void Compact();
    // Reads every entry's shape and bounds; returns which of the filed ones changed at all
    // (moved_, by index), so that a sync refiles only those.
    void ReadShapes();
    // Whether the grid no longer suits the colliders (see the top comment).
    bool LayoutStale() const;
    void Layout();
    void FileAll();
    void File(std::uint32_t index);
    void Unfile(std::uint32_t index);
    void PlacePending();
    // The cells the box touches, clamped to the grid; beyond: whether it reaches past an edge.
    CellRange CellsOf(const Aabb& box, bool* beyond = nullptr) const;
    // Indices of the entries filed in the cells the box touches, each once, into candidates_;
    // returns true when they came out ascending (one cell and no large entry).
    bool Candidates(const Aabb& box);
    bool Accepts(const Entry& e, int layerMask, bool hitTriggers) const;
    void MarkSynced();
    // Whether a behaviour on the collider's object receives trigger messages.
    bool ObjectListens(Collider& collider);
    // The same, kept on the entry until its object's components change.
    bool ObjectListens(Entry& e);

    std::vector<Entry> entries_;
    std::size_t placed_ = 0;  // entries_[0, placed_) have had their shape read and are filed
    bool hasHoles_ = false;
    bool laidOut_ = false;
    std::uint64_t nextOrder_ = 1;
    std::uint32_t stamp_ = 0;

    float originX_ = 0, originZ_ = 0, cell_ = 1;
    int nx_ = 1, nz_ = 1;
    std::size_t layoutCount_ = 0;  // entries when the grid was laid out
    std::vector<std::vector<std::uint32_t>> cells_;  // each ascending
    std::vector<std::uint32_t> large_;  // entries spanning too many cells, always candidates; ascending
    std::size_t outside_ = 0;           // filed entries reaching beyond the grid's edges

    // Buffers reused by every query and check.
    std::vector<std::uint32_t> candidates_;
    std::vector<std::uint32_t> hits_;
    std::vector<float> extents_;
    std::vector<Pair> now_;
    std::vector<Pair> exits_;
    std::vector<Pair> enters_;
    std::vector<Ref<Behaviour>> receivers_;
    std::vector<std::uint32_t> listeners_;
    std::vector<bool> moved_;
    // Per component type: whether it is a behaviour that receives trigger messages.
    std::unordered_map<const std::type_info*, bool> listenerTypes_;

    // The frame hook lives in the engine's hook list; the token dies with it, which tells that
    // the engine is gone and a new one needs its own hook.
    std::weak_ptr<int> hookToken_;
    Engine* hookEngine_ = nullptr;
    std::weak_ptr<int> syncToken_;
    std::int64_t syncFrame_ = -1;

    std::vector<Pair> pairs_;
};

}  // namespace engine
