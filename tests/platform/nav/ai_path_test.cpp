/*
 * Drives AIPath agents over a small walled grid by stepping the whole engine, from the order
 * through the search and the walk to the end notification. The fixture sets up the engine, a
 * PathfindingManager holding the grid, and one agent whose object also carries a counter for path
 * ends. Tests give a destination, step frames and read back position and path. A search is
 * answered in a later frame than the order, so at least one step has to come before the path can
 * be checked.
 */
#include "platform/nav/ai_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/pathfinding_manager.h"

namespace engine::nav {
namespace {

// Counts end notifications. It is not registered with the agent; sitting on the same game object
// is what lets the agent reach it.
class EndCounter : public Behaviour, public PathEndReceiver {
public:
    int ends = 0;
    void OnPathEnd() override { ++ends; }
};

class Agents : public ::testing::Test {
protected:
    Agents() {
        GameObject& m = GameObject::Create("Pathfinding");
        manager = &m.AddComponent<PathfindingManager>();
        // 10 x 10 nodes of 1 unit, a wall at x = 5 for z = 0..8 (a gap at z = 9).
        GridGraph graph(10, 10, 1.0f);
        for (int z = 0; z < 9; ++z) graph.SetWalkable({5, z}, false);
        graph.SetTagName(0, "Open");
        // The graph is moved into the manager, so walls and tags have to be set before this line.
        manager->SetGraph(std::move(graph));
        GameObject& body = GameObject::Create("Body");
        body.transform().SetPosition({1.5f, 0, 1.5f});
        agent = &body.AddComponent<AIPath>();
        // The distances and waiting times in the tests rest on this speed of 4 units per second.
        agent->maxSpeed = 4.0f;
        receiver = &body.AddComponent<EndCounter>();
    }
    // Declared before the pointers and built before the constructor body runs, because the objects
    // created there need a running engine. The pointers below only refer to components and do not
    // own them.
    Engine engine;
    PathfindingManager* manager = nullptr;
    AIPath* agent = nullptr;
    EndCounter* receiver = nullptr;
};

TEST_F(Agents, WalksAroundTheWallAndEndsExactlyOnTheDestination) {
    // The goal is not the centre of a node, so stopping exactly on it shows that the path ends at
    // the destination itself.
    const Vector3 goal{8.25f, 0, 1.75f};
    agent->SetDestination(goal);
    // The way through the gap is about 17 units, so after one second and 4 units the agent is
    // still walking; the 10 seconds that follow are ample.
    engine.StepSeconds(1.0f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->reachedEndOfPath());
    EXPECT_GT(agent->pathPoints().size(), 2u) << "the path bends through the gap";
    engine.StepSeconds(10.0f);
    EXPECT_TRUE(agent->reachedEndOfPath());
    EXPECT_EQ(agent->transform().position(), goal);
    // At least one, because a periodic search may bring a new path with an end of its own.
    EXPECT_GE(receiver->ends, 1);
}

// Agents ordered in the same frame search again periodically at phases drawn from the seeded
// generator: spread over the frames, and the same frames again with the same seed.
TEST_F(Agents, PeriodicSearchesOfAgentsOrderedTogetherSpreadAndRepeatWithTheSeed) {
    auto firstRepathFrames = [&] {
        // Seeded before the agents are made and ordered, so that both runs draw the same phases.
        Random::InitState(31);
        std::vector<AIPath*> group;
        for (int i = 0; i < 20; ++i) {
            GameObject& body = GameObject::Create("Member");
            body.transform().SetPosition({1.5f, 0, 1.5f + 0.1f * static_cast<float>(i)});
            AIPath& a = body.AddComponent<AIPath>();
            a.maxSpeed = 0.0f;  // standing: only the periodic searches come
            a.repathRate = 1.0f;
            group.push_back(&a);
        }
        engine.Step();
        for (AIPath* a : group) a->SetDestination({8.5f, 0, 8.5f});
        engine.Step();  // the first searches, answered
        // -1 marks an agent not yet seen searching; once set, a frame number is not overwritten,
        // so only the first repeat search counts.
        std::vector<int> frames(group.size(), -1);
        for (int f = 0; f < 70; ++f) {
            engine.Step();
            for (std::size_t i = 0; i < group.size(); ++i) {
                if (frames[i] < 0 && group[i]->pathPending()) frames[i] = f;
            }
        }
        // Removed at once, so that the second run does not share the scene with the first group.
        for (AIPath* a : group) DestroyImmediate(a->gameObject());
        return frames;
    };
    const std::vector<int> frames = firstRepathFrames();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), -1), 0) << "each searches again within its rate";
    // Agents in step would all search on one frame; twenty of them have to use at least ten
    // different frames.
    EXPECT_GE(std::set<int>(frames.begin(), frames.end()).size(), 10u);
    EXPECT_EQ(firstRepathFrames(), frames);
}

TEST_F(Agents, SpeedScalesWithGameTimeAndStandsAtTimeScaleZero) {
    // The goal lies straight along +z on the agent's own side of the wall, so progress can be read
    // from z alone.
    agent->SetDestination({1.5f, 0, 8.5f});
    engine.Step();  // the path arrives at the start of the next frame
    const float z0 = agent->transform().position().z;
    engine.StepSeconds(0.5f);
    // Half a second at 4 units per second is 2 units.
    EXPECT_NEAR(agent->transform().position().z - z0, 2.0f, 0.1f);
    Time::SetTimeScale(0.0f);
    const Vector3 held = agent->transform().position();
    engine.StepSeconds(1.0f);
    EXPECT_EQ(agent->transform().position(), held);
    Time::SetTimeScale(1.0f);
    engine.StepSeconds(3.0f);
    EXPECT_EQ(agent->transform().position(), (Vector3{1.5f, 0, 8.5f}));
}

TEST_F(Agents, NotifiesOncePerPathAndAgainAfterARepath) {
    // The long interval keeps periodic searches out of the test, so only the explicit SearchPath
    // can bring a second path.
    agent->repathRate = 1000.0f;
    agent->SetDestination({3.5f, 0, 1.5f});
    engine.StepSeconds(2.0f);
    EXPECT_EQ(receiver->ends, 1);
    engine.StepSeconds(2.0f);
    EXPECT_EQ(receiver->ends, 1) << "no new path, no new notification";
    // The agent already stands on its destination, so the new path ends almost at once and two
    // frames are enough.
    agent->SearchPath();
    engine.Step(2);
    EXPECT_EQ(receiver->ends, 2);
}

TEST_F(Agents, BodyMovedByOthersSearchesAgainFromItsNewPlace) {
    agent->SetDestination({8.5f, 0, 8.5f});
    engine.StepSeconds(0.5f);
    // Puts the body beyond the wall, while its old path still leads through the gap.
    agent->transform().SetPosition({8.5f, 0, 5.5f});
    engine.StepSeconds(2.0f);
    EXPECT_EQ(agent->transform().position(), (Vector3{8.5f, 0, 8.5f}));
    for (const Vector3& p : agent->pathPoints()) EXPECT_GE(p.x, 5.5f) << "no detour back through the gap";
}

TEST_F(Agents, UnreachableDestinationEndsOnTheNearestNode) {
    // Works on a copy of the graph, closes the last gap at z = 9 and hands the copy back, so the
    // two halves are no longer joined.
    GridGraph g = manager->graph();
    for (int z = 0; z < 10; ++z) g.SetWalkable({5, z}, false);
    manager->SetGraph(std::move(g));
    agent->SetDestination({8.5f, 0, 1.5f});
    engine.StepSeconds(3.0f);
    EXPECT_TRUE(agent->path().partial());
    // The nearest column that can be reached is x = 4, and its node centres lie at 4.5.
    EXPECT_NEAR(agent->transform().position().x, 4.5f, 1e-4f);
    EXPECT_GE(receiver->ends, 1) << "the kit reports the end; the game decides about arrival";
}

TEST_F(Agents, DestinationSetterFollowsItsTarget) {
    GameObject& marker = GameObject::Create("Marker");
    marker.transform().SetPosition({2.5f, 0, 6.5f});
    auto& setter = agent->gameObject().AddComponent<AIDestinationSetter>();
    setter.target = &marker.transform();
    // Called directly, so the destination can be checked before a frame has run.
    setter.UpdateDestination();
    ASSERT_TRUE(agent->destination());
    EXPECT_EQ(*agent->destination(), marker.transform().position());
    engine.StepSeconds(3.0f);
    EXPECT_EQ(agent->transform().position(), marker.transform().position());
}

}  // namespace
}  // namespace engine::nav
