// The kit's path service: owns the grid and answers path requests for the game's moving
// bodies. One instance per loaded map; everything but the worker runs on the main thread.
//
// Requests and results:
//   auto id = pathfinder.RequestPath({from, to, mask}, [](const Path& path) { ... });
//   auto id = pathfinder.RequestPath(query, Ref<Object>(agent), &Agent::Deliver);
// The callback always runs inside Pump(), which the frame driver calls on the main thread at
// the start of each frame, never inside RequestPath and never on another thread.
// - Synchronous mode (the default): the search runs inside RequestPath against the grid as it
//   is then, and Pump delivers it; so a request made during frame N is answered at the start
//   of frame N + 1, and the whole exchange is deterministic.
// - Worker mode: requests queue for one worker thread, which searches them in request order;
//   Pump delivers those finished by then. WaitUntilIdle() + Pump() answers everything asked
//   so far, for runs that must not depend on thread timing.
// Callbacks run in request order. A requester that goes away, or asks again before its answer
// came, calls Cancel(id); a cancelled request's callback never runs.
// The path a callback receives lives until the callback returns: copy what you keep (assigning
// it to a Path you keep reuses that Path's vectors). The pathfinder keeps its answers' paths and
// its bookkeeping in buffers it reuses, so once warm a synchronous request allocates nothing when
// its callback allocates nothing: the second form (a Ref to the requester and a plain function,
// called only while the requester lives) never does.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/object.h"
#include "platform/nav/grid_graph.h"
#include "platform/nav/path_search.h"

namespace engine::nav {

using PathRequestId = std::uint64_t;  // 0 is never issued
using PathCallback = std::function<void(const Path&)>;
using PathDelivery = void (*)(Object& requester, const Path& path);

enum class PathfinderMode { Synchronous, Worker };

class Pathfinder {
public:
    explicit Pathfinder(GridGraph graph = {}, PathfinderMode mode = PathfinderMode::Synchronous);
    // Stops the worker; requests not yet delivered are dropped without their callbacks.
    ~Pathfinder();
    Pathfinder(const Pathfinder&) = delete;
    Pathfinder& operator=(const Pathfinder&) = delete;

    // The grid, to read tags, tag names and penalties (main thread).
    const GridGraph& graph() const { return graph_; }
    // Changes the grid, waiting for a search in progress on the worker to end first. Requests
    // already answered but not yet delivered keep the paths found on the old grid.
    void EditGraph(const std::function<void(GridGraph&)>& edit);
    void SetGraph(GridGraph graph);

    // Searches at once on the main thread and returns the path; no callback involved.
    Path FindPath(const PathQuery& query);
    // The same into `out`, reusing its vectors.
    void FindPath(const PathQuery& query, Path& out);

    // Builds the landmark tables for queries with this setting now (see path_search.h), for
    // every search the pathfinder runs, so that no request pays for them.
    void PrepareLandmarks(std::uint32_t traversableTags, float penaltyScale);
    // The memory budget of each search's landmark tables (see PathSearch::SetLandmarkBudget).
    void SetLandmarkBudget(std::size_t bytes);
    // Bytes held by the main thread's landmark tables.
    std::size_t landmarkBytes() const { return mainSearch_.landmarkBytes(); }

    // Asks for a path; the callback receives it during a later Pump (see above). An empty
    // callback is allowed (the result is then only counted as delivered).
    PathRequestId RequestPath(const PathQuery& query, PathCallback callback);
    // Asks for a path that is handed to deliver(requester, path) during a later Pump, if the
    // requester still lives then.
    PathRequestId RequestPath(const PathQuery& query, Ref<Object> requester, PathDelivery deliver);
    // Withdraws a request not yet delivered; true when there was one. Safe inside a callback.
    bool Cancel(PathRequestId id);
    // Runs the callbacks of the requests answered so far. Requests made by those callbacks
    // are delivered at the next Pump, and a Pump called from a callback does nothing. An
    // exception escaping a callback is logged as an error and the remaining callbacks still run.
    void Pump();
    // Blocks until the worker has no request queued or in progress (returns at once in
    // synchronous mode).
    void WaitUntilIdle();

    PathfinderMode mode() const { return mode_; }
    // Switching to synchronous finishes the queued requests first; their answers are
    // delivered by Pump as usual.
    void SetMode(PathfinderMode mode);
    // Requests made and neither delivered nor cancelled.
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Job {
        PathRequestId id;
        PathQuery query;
    };
    struct Answer {
        PathRequestId id;
        Path path;
    };
    // A request made and neither delivered nor cancelled: a callback, or a requester and its
    // delivery function.
    struct Pending {
        PathRequestId id;
        PathCallback callback;
        Ref<Object> requester;
        PathDelivery deliver = nullptr;
    };

    PathRequestId Submit(const PathQuery& query, Pending pending);
    // A path from the pool of delivered ones (its vectors keep their capacity); mutex_ held.
    Path TakeSpare();
    void StartWorker();
    void StopWorker(bool finishQueue);
    void WorkerLoop();

    GridGraph graph_;
    PathSearch mainSearch_;
    PathSearch workerSearch_;  // used by the worker while it holds graphMutex_
    PathfinderMode mode_ = PathfinderMode::Synchronous;
    PathRequestId nextId_ = 1;
    std::vector<Pending> pending_;    // main thread only; ascending ids
    std::vector<Answer> delivering_;  // main thread only: the answers Pump is handing out
    bool pumping_ = false;
    // False once destroyed: a callback may destroy the pathfinder's owner while Pump delivers.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Answer> answers_;
    std::vector<Path> spare_;  // delivered paths, for the next answers
    bool busy_ = false;
    bool stop_ = false;
    bool finishQueue_ = false;
    std::mutex graphMutex_;  // held by the worker while it searches, and by EditGraph
    std::thread worker_;
};

}  // namespace engine::nav
