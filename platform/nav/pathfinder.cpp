/*
 * Takes path requests on the main thread, searches them there or on one worker thread, and hands
 * the answers back through Pump. A request leaves an entry in pending_, which owns the callback,
 * and either a finished answer (synchronous mode) or a job in queue_ (worker mode). Both routes
 * end in answers_, and Pump matches answers to pending entries by id. mutex_ guards the queue,
 * answers, spare paths and worker flags, while graphMutex_ keeps the grid still during a worker
 * search.
 */
#include "platform/nav/pathfinder.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "platform/core/debug.h"

namespace engine::nav {

Pathfinder::Pathfinder(GridGraph graph, PathfinderMode mode) : graph_(std::move(graph)) { SetMode(mode); }

Pathfinder::~Pathfinder() {
    *alive_ = false;
    StopWorker(false);
}

void Pathfinder::EditGraph(const std::function<void(GridGraph&)>& edit) {
    // The worker holds graphMutex_ for the length of one search, so an edit lands between two
    // searches, and jobs still queued then run on the edited grid.
    const std::lock_guard<std::mutex> lock(graphMutex_);
    edit(graph_);
}

void Pathfinder::SetGraph(GridGraph graph) {
    EditGraph([&](GridGraph& g) { g = std::move(graph); });
}

Path Pathfinder::FindPath(const PathQuery& query) { return mainSearch_.Find(graph_, query); }

void Pathfinder::FindPath(const PathQuery& query, Path& out) { mainSearch_.Find(graph_, query, out); }

void Pathfinder::PrepareLandmarks(std::uint32_t traversableTags, float penaltyScale) {
    mainSearch_.PrepareLandmarks(graph_, traversableTags, penaltyScale);
    if (mode_ == PathfinderMode::Worker || worker_.joinable()) {
        const std::lock_guard<std::mutex> lock(graphMutex_);
        workerSearch_.PrepareLandmarks(graph_, traversableTags, penaltyScale);
    }
}

void Pathfinder::SetLandmarkBudget(std::size_t bytes) {
    mainSearch_.SetLandmarkBudget(bytes);
    const std::lock_guard<std::mutex> lock(graphMutex_);
    workerSearch_.SetLandmarkBudget(bytes);
}

Path Pathfinder::TakeSpare() {
    if (spare_.empty()) return {};
    Path path = std::move(spare_.back());
    spare_.pop_back();
    return path;
}

PathRequestId Pathfinder::RequestPath(const PathQuery& query, PathCallback callback) {
    return Submit(query, Pending{0, std::move(callback), nullptr, nullptr});
}

PathRequestId Pathfinder::RequestPath(const PathQuery& query, Ref<Object> requester, PathDelivery deliver) {
    return Submit(query, Pending{0, {}, std::move(requester), deliver});
}

PathRequestId Pathfinder::Submit(const PathQuery& query, Pending pending) {
    const PathRequestId id = nextId_++;
    pending.id = id;
    // Ids only grow and are appended here, so pending_ stays sorted, which the binary search in
    // FindId relies on.
    pending_.push_back(std::move(pending));
    if (mode_ == PathfinderMode::Synchronous) {
        Path path;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            path = TakeSpare();
        }
        mainSearch_.Find(graph_, query, path);
        const std::lock_guard<std::mutex> lock(mutex_);
        answers_.push_back({id, std::move(path)});
    } else {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back({id, query});
        }
        wake_.notify_one();
    }
    return id;
}

namespace {

template <class V>
auto FindId(V& pending, PathRequestId id) {
    const auto it = std::lower_bound(pending.begin(), pending.end(), id,
                                     [](const auto& p, PathRequestId wanted) { return p.id < wanted; });
    // lower_bound gives the first id not below the wanted one, so a miss must be told apart: with
    // ids 3, 5 and 8, asking for 6 lands on 8 and returns end().
    return it != pending.end() && it->id == id ? it : pending.end();
}

}  // namespace

bool Pathfinder::Cancel(PathRequestId id) {
    const auto it = FindId(pending_, id);
    if (it == pending_.end()) return false;
    // Dropping the pending entry is what silences the callback; taking the job off the queue only
    // saves the search. A job already running or answered still yields an answer, for which Pump
    // finds no entry and moves on.
    pending_.erase(it);
    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto q = queue_.begin(); q != queue_.end(); ++q) {
        if (q->id == id) {
            queue_.erase(q);
            break;
        }
    }
    return true;
}

void Pathfinder::Pump() {
    if (pumping_) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Swapping lets the lock go before callbacks run, and answers to requests made by those
        // callbacks land in the other vector, for the next Pump.
        delivering_.swap(answers_);  // both keep their capacity
    }
    pumping_ = true;
    // This copy shares ownership of the flag, so the flag can still be read after a callback has
    // destroyed the pathfinder.
    const std::shared_ptr<bool> alive = alive_;
    const std::size_t count = delivering_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!*alive) return;  // an earlier callback destroyed this pathfinder
        const Answer& answer = delivering_[i];
        const auto it = FindId(pending_, answer.id);
        if (it == pending_.end()) continue;  // cancelled
        // The callback is moved out and its entry erased before the call, because a callback may
        // request or cancel and so shift pending_, which would leave the iterator dangling.
        PathCallback callback = std::move(it->callback);
        const Ref<Object> requester = std::move(it->requester);
        const PathDelivery deliver = it->deliver;
        pending_.erase(it);
        try {
            if (callback) {
                callback(answer.path);
            } else if (Object* target = requester.get(); target && deliver) {
                deliver(*target, answer.path);
            }
        } catch (const std::exception& e) {
            Debug::LogError(fmt::format("Pathfinder: path callback of request {} threw: {}", answer.id, e.what()));
        } catch (...) {
            Debug::LogError(fmt::format("Pathfinder: path callback of request {} threw", answer.id));
        }
    }
    if (!*alive) return;
    pumping_ = false;
    const std::lock_guard<std::mutex> lock(mutex_);
    for (Answer& answer : delivering_) spare_.push_back(std::move(answer.path));
    delivering_.clear();
}

void Pathfinder::WaitUntilIdle() {
    if (!worker_.joinable()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

void Pathfinder::SetMode(PathfinderMode mode) {
    if (mode == PathfinderMode::Worker && !worker_.joinable()) StartWorker();
    // Returns only once the worker has drained the queue and ended, so its answers stand in
    // answers_ ahead of any later synchronous ones.
    if (mode == PathfinderMode::Synchronous) StopWorker(true);
    mode_ = mode;
}

void Pathfinder::StartWorker() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // An earlier stop leaves stop_ true, and a new worker that saw it with an empty queue
        // would end at once.
        stop_ = false;
    }
    worker_ = std::thread([this] { WorkerLoop(); });
}

void Pathfinder::StopWorker(bool finishQueue) {
    if (!worker_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        finishQueue_ = finishQueue;
        if (!finishQueue) queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void Pathfinder::WorkerLoop() {
    for (;;) {
        Job job{};
        Path path;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (queue_.empty() || (stop_ && !finishQueue_)) break;
            job = std::move(queue_.front());
            queue_.pop_front();
            path = TakeSpare();
            // Set under the same lock as the pop, so WaitUntilIdle can't see an empty queue and an
            // idle worker while a job is in hand.
            busy_ = true;
        }
        {
            const std::lock_guard<std::mutex> graphLock(graphMutex_);
            workerSearch_.Find(graph_, job.query, path);
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            answers_.push_back({job.id, std::move(path)});
            busy_ = false;
        }
        idle_.notify_all();
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        busy_ = false;
    }
    idle_.notify_all();
}

}  // namespace engine::nav
