/*
 * Checks when and where path answers reach the code that asked for them. RequestPath only queues a
 * callback, which runs inside a later Pump on the thread that calls Pump, both in synchronous mode
 * and when a worker thread does the searching. WaitUntilIdle lets the worker finish without
 * delivering anything, so the worker tests use it to reach a settled state before they look at
 * results or pump. FindPath, which answers directly, supplies the reference paths. The other tests
 * cover cancelling, edits, mode changes, and callbacks that throw, ask again or destroy the
 * finder.
 */
#include "platform/nav/pathfinder.h"

#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "tests/platform/nav/nav_test_grids.h"

namespace engine::nav {
namespace {

using testing::Centre;
using testing::DrawGrid;
using testing::RandomGrid;

// The same seed gives the same queries within a build, so two finders can be compared on them.
// Queries 0, 3, 6 and so on clear bit 2 of the tag mask, which keeps tag 2 out of their paths.
std::vector<PathQuery> RandomQueries(unsigned seed, int count, float extent) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.0f, extent);
    std::vector<PathQuery> queries;
    for (int i = 0; i < count; ++i) {
        queries.push_back({{u(rng), 0, u(rng)}, {u(rng), 0, u(rng)}, i % 3 == 0 ? ~(1u << 2) : kAllTags});
    }
    return queries;
}

TEST(Pathfinder, SynchronousRequestsAreAnsweredAtTheNextPump) {
    Pathfinder finder(DrawGrid({".....", ".###.", "....."}));
    const PathQuery query{Centre(finder.graph(), 0, 1), Centre(finder.graph(), 4, 1)};
    std::vector<Path> got;
    finder.RequestPath(query, [&](Path p) { got.push_back(std::move(p)); });
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(finder.pendingCount(), 1u);
    finder.Pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].nodes, finder.FindPath(query).nodes);
    // The wall closes x 1 to 3 of the middle row, so the path takes one step off the row, four
    // along it and one back: 1 + 4 + 1 = 6.
    EXPECT_NEAR(got[0].cost, 6.0, 1e-12);
    EXPECT_EQ(finder.pendingCount(), 0u);
    finder.Pump();
    EXPECT_EQ(got.size(), 1u);  // delivered once
}

TEST(Pathfinder, WorkerAnswersOnlyOnPumpInRequestOrderWithTheSynchronousPaths) {
    std::mt19937 rng(77);
    GridGraph grid = RandomGrid(rng, 80, 80, 0.3, 4);
    // This finder has to be built first, because the next line moves the grid away.
    Pathfinder sync(grid);
    Pathfinder worker(std::move(grid), PathfinderMode::Worker);
    const std::vector<PathQuery> queries = RandomQueries(5, 40, 80.0f);

    std::vector<Path> expected;
    for (const PathQuery& q : queries) expected.push_back(sync.FindPath(q));

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::size_t> order;
    // Sized up front so that each callback can write its own slot; the delivery order is recorded
    // separately in order.
    std::vector<Path> got(queries.size());
    bool offMain = false;
    for (std::size_t i = 0; i < queries.size(); ++i) {
        worker.RequestPath(queries[i], [&, i](Path p) {
            offMain |= std::this_thread::get_id() != mainThread;
            order.push_back(i);
            got[i] = std::move(p);
        });
    }
    worker.WaitUntilIdle();
    EXPECT_TRUE(order.empty());  // all found, none delivered yet
    // An answer that is found but not yet delivered still counts as pending, so all 40 are here
    // although the worker is idle.
    EXPECT_EQ(worker.pendingCount(), queries.size());
    worker.Pump();
    EXPECT_FALSE(offMain);
    ASSERT_EQ(order.size(), queries.size());
    for (std::size_t i = 0; i < queries.size(); ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(got[i].status, expected[i].status);
        EXPECT_EQ(got[i].nodes, expected[i].nodes);
        EXPECT_EQ(got[i].points, expected[i].points);
        EXPECT_EQ(got[i].cost, expected[i].cost);
    }
}

TEST(Pathfinder, CancelledRequestsNeverCallBack) {
    for (const PathfinderMode mode : {PathfinderMode::Synchronous, PathfinderMode::Worker}) {
        Pathfinder finder(GridGraph(50, 50, 1.0f), mode);
        std::vector<int> calls;
        const PathQuery q{{1, 0, 1}, {48, 0, 48}};
        const PathRequestId first = finder.RequestPath(q, [&](Path) { calls.push_back(1); });
        // Captured by reference because the id exists only after the third request is made.
        // Callbacks wait for Pump, so the second one reads the real id and not this 0.
        PathRequestId third = 0;
        finder.RequestPath(q, [&](Path) {
            calls.push_back(2);
            EXPECT_TRUE(finder.Cancel(third));  // from inside a callback, for a later answer
        });
        third = finder.RequestPath(q, [&](Path) { calls.push_back(3); });
        EXPECT_TRUE(finder.Cancel(first));
        EXPECT_FALSE(finder.Cancel(first));
        EXPECT_FALSE(finder.Cancel(12345));
        finder.WaitUntilIdle();
        finder.Pump();
        EXPECT_EQ(calls, std::vector<int>{2});
        EXPECT_EQ(finder.pendingCount(), 0u);
    }
}

// If Pump also took in requests made while it runs, a callback that always asks again would keep a
// single Pump from returning.
TEST(Pathfinder, RequestsMadeInsideACallbackWaitForTheNextPump) {
    Pathfinder finder(GridGraph(10, 10, 1.0f));
    int inner = 0;
    finder.RequestPath({{1, 0, 1}, {8, 0, 8}}, [&](Path) {
        finder.RequestPath({{8, 0, 8}, {1, 0, 1}}, [&](Path) { ++inner; });
    });
    finder.Pump();
    EXPECT_EQ(inner, 0);
    finder.Pump();
    EXPECT_EQ(inner, 1);
}

TEST(Pathfinder, ACallbackThatDestroysThePathfinderEndsTheDelivery) {
    const GridGraph g = DrawGrid({"....", "...."});
    auto owner = std::make_unique<Pathfinder>(g);
    int delivered = 0;
    owner->RequestPath({Centre(g, 0, 0), Centre(g, 3, 1)}, [&](Path) {
        ++delivered;
        owner.reset();  // as a manager destroyed from a path's end would
    });
    owner->RequestPath({Centre(g, 0, 0), Centre(g, 2, 0)}, [&](Path) { ++delivered; });
    // The first callback empties owner while Pump is still running, so the call goes through a
    // plain pointer. That pointer dangles once Pump returns and must not be used again.
    Pathfinder* raw = owner.get();
    raw->Pump();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(owner, nullptr);
}

TEST(Pathfinder, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    Pathfinder finder(GridGraph(10, 10, 1.0f));
    LogCapture log;
    int ran = 0;
    // The exception must not leave Pump, or the second request would lose its answer and the
    // caller would have to handle a stranger's error.
    finder.RequestPath({{1, 0, 1}, {8, 0, 8}}, [](Path) { throw std::runtime_error("unit gone"); });
    finder.RequestPath({{1, 0, 1}, {8, 0, 8}}, [&](Path) { ++ran; });
    finder.Pump();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"unit gone"}));
}

TEST(Pathfinder, GraphEditsApplyToLaterRequests) {
    Pathfinder finder(DrawGrid({".....", ".....", "....."}), PathfinderMode::Worker);
    const PathQuery q{Centre(finder.graph(), 0, 1), Centre(finder.graph(), 4, 1)};
    Path before;
    Path after;
    finder.RequestPath(q, [&](Path p) { before = std::move(p); });
    // The wait ends the first search before the edit, so it sees the open row and costs 4 steps.
    // The second search meets the closed nodes and goes around them for 6. One Pump then delivers
    // both.
    finder.WaitUntilIdle();
    finder.EditGraph([](GridGraph& g) {
        for (int x = 1; x <= 3; ++x) g.SetWalkable({x, 1}, false);
    });
    finder.RequestPath(q, [&](Path p) { after = std::move(p); });
    finder.WaitUntilIdle();
    finder.Pump();
    EXPECT_NEAR(before.cost, 4.0, 1e-12);
    EXPECT_NEAR(after.cost, 6.0, 1e-12);
}

TEST(Pathfinder, SwitchingModesKeepsQueuedRequestsAndDestroyingDropsThem) {
    std::vector<PathQuery> queries = RandomQueries(9, 20, 200.0f);
    int delivered = 0;
    {
        Pathfinder finder(GridGraph(200, 200, 1.0f), PathfinderMode::Worker);
        for (const PathQuery& q : queries) finder.RequestPath(q, [&](Path) { ++delivered; });
        finder.SetMode(PathfinderMode::Synchronous);  // finishes the queue
        EXPECT_EQ(finder.mode(), PathfinderMode::Synchronous);
        // With the 20 requests carried over from worker mode this makes 21 deliveries, and the 20
        // queued after the switch back must add none.
        finder.RequestPath(queries[0], [&](Path) { ++delivered; });
        finder.Pump();
        EXPECT_EQ(delivered, 21);

        finder.SetMode(PathfinderMode::Worker);
        for (const PathQuery& q : queries) finder.RequestPath(q, [&](Path) { ++delivered; });
    }  // destroyed with requests outstanding: none of them calls back
    EXPECT_EQ(delivered, 21);
}

}  // namespace
}  // namespace engine::nav
