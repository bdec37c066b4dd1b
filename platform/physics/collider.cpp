/*
 * Enters colliders in the query world for their whole lifetime and computes their world-space
 * shapes from the transform on demand. Nothing is cached here, so each call reflects the current
 * position, rotation and scale. Sizes go through fabs, so mirrored scales and negative fields
 * still give non-negative extents.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/physics/query_world.h"

namespace engine {
namespace {

float AbsComponent(Vector3 v, int i) { return std::fabs(i == 0 ? v.x : (i == 1 ? v.y : v.z)); }

}  // namespace

// Runs before the derived part exists, so Add must not ask for the shape, which is still pure
// virtual at this point.
Collider::Collider() { QueryWorld::Get().Add(*this); }

Collider::~Collider() { QueryWorld::Get().Remove(*this); }

bool Collider::ReceivesTriggerMessages(Behaviour& behaviour) {
#if defined(__GNUC__) && !defined(__clang__)
    // g++ turns a pointer to a virtual member, bound to an object, into the address of the
    // function that object's type runs. A collider runs the default (empty) handlers, since
    // Collider overrides neither, so any other address is a type's own handler.
    using Handler = void (*)(Behaviour*, Collider&);
    Behaviour& plain = *this;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    const auto runs = [](Behaviour& b, void (Behaviour::*message)(Collider&)) { return (Handler)(b.*message); };
#pragma GCC diagnostic pop
    return runs(behaviour, &Collider::OnTriggerEnter) != runs(plain, &Collider::OnTriggerEnter) ||
           runs(behaviour, &Collider::OnTriggerExit) != runs(plain, &Collider::OnTriggerExit);
#else
    // Answering true only costs extra overlap tracking; answering false could lose messages.
    static_cast<void>(behaviour);
    return true;
#endif
}

Vector3 Collider::WorldCenter() const { return transform().TransformPoint(center); }

WorldShape SphereCollider::ComputeWorldShape() const {
    const Vector3 s = transform().lossyScale();
    // A sphere cannot stretch, so the largest scale counts: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return SphereShape{WorldCenter(), std::fabs(radius) * scale};
}

WorldShape BoxCollider::ComputeWorldShape() const {
    const Quaternion q = transform().rotation();
    const Vector3 s = transform().lossyScale();
    BoxShape box;
    box.centre = WorldCenter();
    box.axis[0] = q * Vector3::right();
    box.axis[1] = q * Vector3::up();
    box.axis[2] = q * Vector3::forward();
    // Scale goes into the half lengths because the axes are only rotated and stay unit length.
    box.half = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
    return box;
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
    const int axis = std::clamp(direction, 0, 2);
    const Vector3 s = transform().lossyScale();
    const Vector3 local = axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
    const Vector3 along = transform().rotation() * local;
    // The modulo picks the two axes across the capsule; for y they are z and x.
    const float r = std::fabs(radius) * std::max(AbsComponent(s, (axis + 1) % 3), AbsComponent(s, (axis + 2) % 3));
    // The caps are part of the height. Radius 0.5 and height 2 along y at scale (1, 2, 3) give r =
    // 1.5 and a half segment of 2 - 1.5 = 0.5. A capsule shorter than its caps clamps to 0 and
    // becomes a sphere.
    const float halfSegment = std::max(std::fabs(height) * AbsComponent(s, axis) * 0.5f - r, 0.0f);
    const Vector3 c = WorldCenter();
    return CapsuleShape{c - along * halfSegment, c + along * halfSegment, r};
}

void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Get();
    // These strings are the type names used in scene and prefab files, so renaming one breaks
    // files that use it.
    r.RegisterComponent<SphereCollider>("SphereCollider");
    r.RegisterComponent<BoxCollider>("BoxCollider");
    r.RegisterComponent<CapsuleCollider>("CapsuleCollider");
}

}  // namespace engine
