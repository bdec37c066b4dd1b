#include "platform/physics/physics.h"

#include <cmath>

#include "platform/physics/query_world.h"

namespace engine {
namespace {

bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

}  // namespace

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    return QueryWorld::Get().Overlap(SphereShape{position, std::fabs(radius)}, layerMask, HitsTriggers(triggers));
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                               int layerMask, QueryTriggerInteraction triggers) {
    BoxShape box;
    box.centre = center;
    box.axis[0] = orientation * Vector3::right();
    box.axis[1] = orientation * Vector3::up();
    box.axis[2] = orientation * Vector3::forward();
    box.half = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    return QueryWorld::Get().Overlap(box, layerMask, HitsTriggers(triggers));
}

std::vector<Ref<Collider>> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    return QueryWorld::Get().Overlap(CapsuleShape{point0, point1, std::fabs(radius)}, layerMask,
                                     HitsTriggers(triggers));
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::optional<RaycastHit> best;
    for (RaycastHit& hit : RaycastAll(origin, direction, maxDistance, layerMask, triggers)) {
        if (!best || hit.distance < best->distance) best = std::move(hit);
    }
    return best;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return QueryWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, HitsTriggers(triggers));
}

void Physics::SyncTransforms() { QueryWorld::Get().Sync(); }

}  // namespace engine
