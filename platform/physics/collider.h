// Colliders: the volumes the spatial query world knows -- spheres, boxes and capsules on a
// game object, with the object's layer and a trigger flag. There are no rigid bodies: colliders
// are found by the overlap and ray queries of Physics, and a trigger collider raises
// OnTriggerEnter / OnTriggerExit on the behaviours of both objects when it starts or stops
// overlapping another collider (checked once a frame, after Update).
//
//     auto& body = unit.AddComponent<engine::SphereCollider>();
//     body.radius = 0.01f;                       // local units, scaled by the object's scale
//     auto hits = engine::Physics::OverlapSphere(centre, 0.1f);
//
// A collider takes part while it is enabled and its object is active in the hierarchy.
// Changes of its transform or its shape fields are seen from the next sync of the query world
// (see Physics::SyncTransforms).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/core/component.h"
#include "platform/core/vector.h"
#include "platform/physics/shapes.h"

namespace engine {

class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger raises enter and exit messages; queries find triggers unless told not to.
    bool isTrigger = false;
    // Centre of the shape in the object's local space.
    Vector3 center{};

    // The shape in world space as the transform stands now.
    virtual WorldShape ComputeWorldShape() const = 0;
    Aabb bounds() const { return BoundsOf(ComputeWorldShape()); }
    // Enabled and on an object active in the hierarchy.
    bool IsLive() const { return isActiveAndEnabled(); }
    // Rank in creation order, the order in which queries list their results.
    std::uint64_t creationOrder() const { return creationOrder_; }

protected:
    Collider();
    // The object's world-space centre of the shape.
    Vector3 WorldCenter() const;

private:
    friend class QueryWorld;
    // Deliver the trigger messages, which behaviours keep protected like every other message.
    static void SendTriggerEnter(Behaviour& receiver, Collider& other) {
        (receiver.*(&Collider::OnTriggerEnter))(other);
    }
    static void SendTriggerExit(Behaviour& receiver, Collider& other) {
        (receiver.*(&Collider::OnTriggerExit))(other);
    }
    // Whether the behaviour's type has its own OnTriggerEnter or OnTriggerExit (the query world
    // follows only the overlaps someone hears of). True where the compiler cannot tell.
    bool ReceivesTriggerMessages(Behaviour& behaviour);

    std::uint64_t creationOrder_ = 0;
    std::size_t slot_ = std::numeric_limits<std::size_t>::max();  // index in the query world
};

class SphereCollider final : public Collider {
public:
    // Local radius; scaled by the largest component of the object's scale.
    float radius = 0.5f;

    WorldShape ComputeWorldShape() const override;

    template <class V>
    void Fields(V& v) {
        v("isTrigger", isTrigger);
        v("center", center);
        v("radius", radius);
    }
};

class BoxCollider final : public Collider {
public:
    // Local edge lengths; the box turns with the object.
    Vector3 size{1, 1, 1};

    WorldShape ComputeWorldShape() const override;

    template <class V>
    void Fields(V& v) {
        v("isTrigger", isTrigger);
        v("center", center);
        v("size", size);
    }
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    // Total length along the axis, end caps included.
    float height = 2.0f;
    // The local axis of the capsule: 0 x, 1 y, 2 z.
    int direction = 1;

    WorldShape ComputeWorldShape() const override;

    template <class V>
    void Fields(V& v) {
        v("isTrigger", isTrigger);
        v("center", center);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }
};

// Registers the collider types for scene and prefab files.
void RegisterPhysicsTypes();

}  // namespace engine
