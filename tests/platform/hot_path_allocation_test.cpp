// The hot paths of the platform allocate nothing once warm: a spatial query into a caller's
// buffer, the per-frame trigger check with colliders on the move, and a path request with its
// delivery to an agent. Counted, not timed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/nav/ai_path.h"
#include "platform/nav/pathfinder.h"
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

// A requester that keeps what it is given in its own Path, as agents do.
class Keeper : public Behaviour {
public:
    nav::Path path;
    int answers = 0;
    static void Deliver(Object& self, const nav::Path& path) {
        auto& keeper = static_cast<Keeper&>(self);
        keeper.path = path;
        ++keeper.answers;
    }
};

TEST(HotPathAllocation, WarmPathRequestsAllocateNothing) {
    Engine engine;
    nav::GridGraph grid(48, 48, 1.0f);
    for (int z = 4; z < 44; ++z) grid.SetWalkable({24, z}, false);  // a wall to walk round
    for (int x = 0; x < 48; ++x) grid.SetPenalty({x, 10}, 3);
    nav::Pathfinder pathfinder(grid);
    pathfinder.PrepareLandmarks(nav::kAllTags, 1.0f);
    Keeper& keeper = GameObject::Create("agent").AddComponent<Keeper>();
    const Ref<Object> requester(&keeper);
    // Alternating long and short routes, and a request cancelled on the way.
    auto round = [&](int r) {
        const Vector3 from = grid.NodeCentre({2 + r % 3, 2});
        const Vector3 to = grid.NodeCentre(r % 2 == 0 ? nav::NodeCoord{45, 40 - r} : nav::NodeCoord{6, 9});
        pathfinder.RequestPath({from, to}, requester, &Keeper::Deliver);
        pathfinder.Cancel(pathfinder.RequestPath({to, from}, requester, &Keeper::Deliver));
        pathfinder.Pump();
    };
    for (int r = 0; r < 6; ++r) round(r);
    ASSERT_EQ(keeper.answers, 6);
    ASSERT_EQ(keeper.path.status, nav::PathStatus::Complete);
    const auto before = testing_support::AllocationCount();
    for (int r = 0; r < 6; ++r) round(r);
    EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
    EXPECT_EQ(keeper.answers, 12);
}

}  // namespace
}  // namespace engine
