#include "platform/nav/pathfinder.h"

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
    const std::lock_guard<std::mutex> lock(graphMutex_);
    edit(graph_);
}

void Pathfinder::SetGraph(GridGraph graph) {
    EditGraph([&](GridGraph& g) { g = std::move(graph); });
}

Path Pathfinder::FindPath(const PathQuery& query) { return mainSearch_.Find(graph_, query); }

PathRequestId Pathfinder::RequestPath(const PathQuery& query, PathCallback callback) {
    const PathRequestId id = nextId_++;
    callbacks_.emplace(id, std::move(callback));
    if (mode_ == PathfinderMode::Synchronous) {
        Path path = mainSearch_.Find(graph_, query);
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

bool Pathfinder::Cancel(PathRequestId id) {
    const auto it = callbacks_.find(id);
    if (it == callbacks_.end()) return false;
    callbacks_.erase(it);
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
    std::vector<Answer> batch;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(answers_);
    }
    const std::shared_ptr<bool> alive = alive_;
    for (Answer& answer : batch) {
        if (!*alive) return;  // an earlier callback destroyed this pathfinder
        const auto it = callbacks_.find(answer.id);
        if (it == callbacks_.end()) continue;  // cancelled
        PathCallback callback = std::move(it->second);
        callbacks_.erase(it);
        if (!callback) continue;
        try {
            callback(std::move(answer.path));
        } catch (const std::exception& e) {
            Debug::LogError(fmt::format("Pathfinder: path callback of request {} threw: {}", answer.id, e.what()));
        } catch (...) {
            Debug::LogError(fmt::format("Pathfinder: path callback of request {} threw", answer.id));
        }
    }
}

void Pathfinder::WaitUntilIdle() {
    if (!worker_.joinable()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

void Pathfinder::SetMode(PathfinderMode mode) {
    if (mode == PathfinderMode::Worker && !worker_.joinable()) StartWorker();
    if (mode == PathfinderMode::Synchronous) StopWorker(true);
    mode_ = mode;
}

void Pathfinder::StartWorker() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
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
    PathSearch search;  // the worker's own buffers, reused for every request it serves
    for (;;) {
        Job job{};
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (queue_.empty() || (stop_ && !finishQueue_)) break;
            job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
        }
        Path path;
        {
            const std::lock_guard<std::mutex> graphLock(graphMutex_);
            search.Find(graph_, job.query, path);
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
