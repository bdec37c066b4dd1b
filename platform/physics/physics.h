// Physics: the static face of the spatial query world -- overlap queries for spheres, boxes and
// capsules, rays, and the sync of collider positions. There is no simulation; the world only
// answers where colliders are.
//
//     for (const engine::Ref<engine::Collider>& c : engine::Physics::OverlapSphere(p, 0.1f)) { ... }
//
// Every query returns a new vector (never a shared buffer) in collider creation order, or fills
// a vector the caller keeps (the overloads taking `results`, for queries made every frame: the
// vector is cleared first and its capacity reused, so a warm query allocates nothing); a
// collider is found while it is enabled and its object is active in the hierarchy, and when
// its object's layer is in the layer mask. The entries are Refs: a collider destroyed while the
// caller walks the list reads as null.
//
// Positions: queries see colliders where they stood at the last sync. The world syncs at the
// first query of each frame, after Update (before the trigger checks), on SyncTransforms, and
// at every query made outside a frame (tests and tools, which move things and look at once)
// unless syncOutsideFrames is cleared. Colliders added since the last sync are placed where
// they stand when the next query sees them. Inside a frame, something moved after that frame's
// first query is seen by later queries of the same frame only after SyncTransforms.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/engine_static.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/physics/collider.h"
#include "platform/physics/ray.h"

namespace engine {

// Whether a query finds trigger colliders: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{};
    Vector3 normal{};
    float distance = 0.0f;
};

class Physics {
public:
    // Every layer.
    static constexpr int AllLayers = -1;
    // The engine's default: queries find trigger colliders.
    static inline engine::EngineStatic<bool> queriesHitTriggers = true;
    // Whether queries made outside a frame sync first (see above).
    static inline engine::EngineStatic<bool> syncOutsideFrames = true;

    // Colliders overlapping the sphere.
    static std::vector<Ref<Collider>> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into the caller's vector; returns the number found.
    static std::size_t OverlapSphere(Vector3 position, float radius, std::vector<Ref<Collider>>& results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping the box of the given half extents, turned by orientation.
    static std::vector<Ref<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents,
                                                 Quaternion orientation = Quaternion::identity(),
                                                 int layerMask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into the caller's vector; returns the number found.
    static std::size_t OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Ref<Collider>>& results,
                                  Quaternion orientation = Quaternion::identity(), int layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping the capsule around the segment point0-point1.
    static std::vector<Ref<Collider>> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                                     int layerMask = AllLayers,
                                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into the caller's vector; returns the number found.
    static std::size_t OverlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<Ref<Collider>>& results,
                                      int layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The nearest collider the ray enters within maxDistance (ties: the earlier created). A
    // ray starting inside a collider does not hit that collider; a zero direction hits nothing.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }
    // Raycast against the colliders where they stood at the last sync, without syncing first
    // inside a frame (outside one it syncs as every query does): for a ray cast every frame
    // before anything has moved in it (the pointer's hover), which would otherwise cost the frame
    // a second sync. The last sync is at the latest the previous frame's trigger check.
    static std::optional<RaycastHit> RaycastAtLastSync(const Ray& ray, float maxDistance = Mathf::Infinity,
                                                       int layerMask = AllLayers,
                                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray enters within maxDistance, in creation order.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Reads every collider's transform and shape now.
    static void SyncTransforms();
};

}  // namespace engine
