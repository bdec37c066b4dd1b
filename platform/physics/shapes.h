// World-space shapes of the spatial query world and the exact tests between them: overlap of
// any two shapes, ray intersection, and the axis-aligned bounds the broad phase files them by.
// Used by the query world and by Physics; game code works with colliders, not with these.
#pragma once

#include <optional>
#include <variant>

#include "platform/core/vector.h"

namespace engine {

struct Aabb {
    Vector3 min{};
    Vector3 max{};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

struct SphereShape {
    Vector3 centre{};
    float radius = 0.0f;
};

// An oriented box: centre, three orthonormal axes and the half extent along each.
struct BoxShape {
    Vector3 centre{};
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 half{};
};

// The points within radius of the segment a-b.
struct CapsuleShape {
    Vector3 a{};
    Vector3 b{};
    float radius = 0.0f;
};

using WorldShape = std::variant<SphereShape, BoxShape, CapsuleShape>;

struct ShapeRayHit {
    float distance = 0.0f;
    Vector3 point{};
    Vector3 normal{};
};

Aabb BoundsOf(const WorldShape& shape);
// True when the two shapes share at least one point (touching counts).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
// The first point where a ray from origin along the unit direction enters the shape within
// maxDistance. A ray that starts inside a shape does not hit it, as in the engine.
std::optional<ShapeRayHit> RayIntersect(const WorldShape& shape, Vector3 origin, Vector3 direction,
                                        float maxDistance);

}  // namespace engine
