/*
 * Turns each static call into a world-space shape or a ray plus a plain trigger flag, and hands it
 * to the single QueryWorld, which holds the colliders and does the syncing, filtering and
 * geometry. The sphere, box and capsule queries meet in two file-local Overlap helpers, one
 * returning a new vector and one filling the caller's. The nearest-hit rays are chosen here, by
 * scanning the world's full hit list.
 */
#include "platform/physics/physics.h"

#include <cmath>

#include "platform/physics/query_world.h"

namespace engine {
namespace {

bool HitsTriggers(QueryTriggerInteraction q) {
    // The global setting is read at each query, so changing it affects the next call. Ignore
    // yields false by not being Collide.
    return q == QueryTriggerInteraction::UseGlobal ? *Physics::queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

BoxShape OrientedBox(Vector3 center, Vector3 halfExtents, Quaternion orientation) {
    BoxShape box;
    box.centre = center;
    // axis[i] pairs with component i of half: under the identity rotation, half.x is measured
    // along world right.
    box.axis[0] = orientation * Vector3::right();
    box.axis[1] = orientation * Vector3::up();
    box.axis[2] = orientation * Vector3::forward();
    // The sign is dropped because a box is symmetric about its centre: (-1, 2, 0.5) gives the same
    // box as (1, 2, 0.5).
    box.half = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    return box;
}

std::vector<Ref<Collider>> Overlap(const WorldShape& shape, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> results;
    QueryWorld::Get().Overlap(shape, layerMask, HitsTriggers(triggers), results);
    return results;
}

std::size_t Overlap(const WorldShape& shape, int layerMask, QueryTriggerInteraction triggers,
                    std::vector<Ref<Collider>>& results) {
    QueryWorld::Get().Overlap(shape, layerMask, HitsTriggers(triggers), results);
    // The world clears the vector before filling it, so its size counts this query's hits alone.
    return results.size();
}

}  // namespace

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    return Overlap(SphereShape{position, std::fabs(radius)}, layerMask, triggers);
}

std::size_t Physics::OverlapSphere(Vector3 position, float radius, std::vector<Ref<Collider>>& results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    return Overlap(SphereShape{position, std::fabs(radius)}, layerMask, triggers, results);
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                               int layerMask, QueryTriggerInteraction triggers) {
    return Overlap(OrientedBox(center, halfExtents, orientation), layerMask, triggers);
}

std::size_t Physics::OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Ref<Collider>>& results,
                                Quaternion orientation, int layerMask, QueryTriggerInteraction triggers) {
    return Overlap(OrientedBox(center, halfExtents, orientation), layerMask, triggers, results);
}

std::vector<Ref<Collider>> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    return Overlap(CapsuleShape{point0, point1, std::fabs(radius)}, layerMask, triggers);
}

std::size_t Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<Ref<Collider>>& results,
                                    int layerMask, QueryTriggerInteraction triggers) {
    return Overlap(CapsuleShape{point0, point1, std::fabs(radius)}, layerMask, triggers, results);
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::optional<RaycastHit> best;
    for (RaycastHit& hit : RaycastAll(origin, direction, maxDistance, layerMask, triggers)) {
        // Strict less-than keeps the first of equal hits, and the list is in creation order:
        // distances 5, 3, 3 return the second entry.
        if (!best || hit.distance < best->distance) best = std::move(hit);
    }
    return best;
}

std::optional<RaycastHit> Physics::RaycastAtLastSync(const Ray& ray, float maxDistance, int layerMask,
                                                     QueryTriggerInteraction triggers) {
    std::optional<RaycastHit> best;
    // The final false skips the once-a-frame sync. Colliders added since the last sync are still
    // placed, and a full sync still runs if the current engine has made none.
    for (RaycastHit& hit :
         QueryWorld::Get().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, HitsTriggers(triggers), false)) {
        if (!best || hit.distance < best->distance) best = std::move(hit);
    }
    return best;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    // The world normalizes direction, so its length does not scale the reach: (0, 0, 10) with
    // maxDistance 5 reaches 5 units. A negative or NaN maxDistance returns an empty list.
    return QueryWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, HitsTriggers(triggers));
}

// Rereads every collider even if this frame has already synced, so call it once after a batch of
// moves, not after each one.
void Physics::SyncTransforms() { QueryWorld::Get().Sync(); }

}  // namespace engine
