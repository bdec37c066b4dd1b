// QueryWorld: the one store of every collider, behind Physics. It keeps each collider's world
// shape as of the last sync in a uniform grid over the x-z plane (the plane the map lies in),
// so an overlap query looks only at the colliders of the cells it touches: near O(hits) with
// hundreds of colliders. It also runs the per-frame trigger check through a post-update frame
// hook of the current engine. Colliders add and remove themselves; game code uses Physics.
#pragma once

#include <cstdint>
#include <memory>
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

    // Re-reads every collider's shape and rebuilds the grid.
    void Sync();
    // Syncs when the rule of Physics says the cached shapes may be stale.
    void SyncIfStale();

    // Live colliders whose cached shape overlaps the query shape, in creation order.
    std::vector<Ref<Collider>> Overlap(const WorldShape& query, int layerMask, bool hitTriggers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       bool hitTriggers);

    // Compares the trigger overlaps with last frame's and sends exit, then enter messages.
    void CheckTriggers();

private:
    struct Entry {
        Collider* collider = nullptr;  // null once the collider is gone
        WorldShape shape;
        Aabb box;
        std::uint32_t stamp = 0;
    };
    struct CellRange {
        int x0, z0, x1, z1;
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
    void Layout();
    void Place(std::uint32_t index);
    void PlacePending();
    CellRange CellsOf(const Aabb& box) const;
    // Indices of the entries filed in the cells the box touches, ascending, each once.
    std::vector<std::uint32_t> Candidates(const Aabb& box);
    bool Accepts(const Entry& e, int layerMask, bool hitTriggers) const;
    void MarkSynced();

    std::vector<Entry> entries_;
    std::size_t placed_ = 0;  // entries_[0, placed_) are filed in the grid
    bool hasHoles_ = false;
    bool laidOut_ = false;
    std::uint64_t nextOrder_ = 1;
    std::uint32_t stamp_ = 0;

    float originX_ = 0, originZ_ = 0, cellX_ = 1, cellZ_ = 1;
    int nx_ = 1, nz_ = 1;
    std::vector<std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> large_;  // entries spanning too many cells, always candidates

    // The frame hook lives in the engine's hook list; the token dies with it, which tells that
    // the engine is gone and a new one needs its own hook.
    std::weak_ptr<int> hookToken_;
    Engine* hookEngine_ = nullptr;
    std::weak_ptr<int> syncToken_;
    std::int64_t syncFrame_ = -1;

    std::vector<Pair> pairs_;
};

}  // namespace engine
