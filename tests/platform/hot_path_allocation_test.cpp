// The hot paths of the platform allocate nothing once warm: a spatial query into a caller's
// buffer and the per-frame trigger check with colliders on the move. Counted, not timed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/query_world.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

class Listener : public Behaviour {
public:
    int messages = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++messages; }
    void OnTriggerExit(Collider&) override { ++messages; }
};

TEST(HotPathAllocation, WarmSpatialQueriesAndTriggerChecksAllocateNothing) {
    Engine engine;
    std::vector<Transform*> movers;
    for (int i = 0; i < 60; ++i) {
        GameObject& go = GameObject::Create("c");
        go.transform().SetPosition({0.05f * static_cast<float>(i % 10), 0, 0.05f * static_cast<float>(i / 10)});
        auto& c = go.AddComponent<SphereCollider>();
        c.radius = 0.03f;
        c.isTrigger = i % 2 == 0;
        if (i % 3 == 0) go.AddComponent<Listener>();
        movers.push_back(&go.transform());
    }
    std::vector<Ref<Collider>> hits;
    // Everyone steps back and forth across cell borders, making and breaking trigger pairs.
    auto round = [&](int r) {
        const float dx = r % 2 == 0 ? 0.04f : -0.04f;
        for (Transform* t : movers) t->SetPosition(t->position() + Vector3{dx, 0, 0});
        Physics::SyncTransforms();
        QueryWorld::Get().CheckTriggers();
        for (int q = 0; q < 10; ++q) Physics::OverlapSphere({0.05f * static_cast<float>(q), 0, 0.1f}, 0.12f, hits);
        Physics::OverlapBox({0.2f, 0, 0.2f}, {0.1f, 0.1f, 0.1f}, hits);
    };
    for (int r = 0; r < 4; ++r) round(r);
    ASSERT_FALSE(hits.empty());
    const auto before = testing_support::AllocationCount();
    for (int r = 0; r < 4; ++r) round(r);
    EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
}

}  // namespace
}  // namespace engine
