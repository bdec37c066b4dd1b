/*
 * Connects a Pathfinder to the engine: loads its grid from the terrain and legend files, applies
 * the settings and pumps answers from an EarlyUpdate hook. CheckLoaded reads the files ahead of
 * time, throws on a bad one and parks the grid in checked_. Awake takes that grid if there is one,
 * and otherwise reads the files itself.
 */
#include "platform/nav/pathfinding_manager.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/io/file_system.h"
#include "platform/nav/terrain_legend.h"

namespace engine::nav {

void PathfindingManager::Awake() {
    if (instance && instance.get() != this) Debug::LogWarning("a second PathfindingManager replaces the active one");
    instance = this;
    std::optional<GridGraph> loaded;
    if (checked_) {
        loaded = std::move(checked_);
        // A moved-from optional still holds a value, so it has to be emptied explicitly.
        checked_.reset();
    } else if (!terrain.empty()) {
        // Made in code or copied: the same reading, logged instead of failing a file.
        const std::string& data = Engine::Current().dataPath();
        const Result<std::string> terrainPath = FileSystem::JoinInside(data, terrain);
        const Result<std::string> legendPath = FileSystem::JoinInside(data, legend);
        if (!terrainPath || !legendPath) {
            Debug::LogError("PathfindingManager: " + (terrainPath ? legendPath.error() : terrainPath.error()));
        } else {
            loaded = LoadGridGraph(*terrainPath, *legendPath);
        }
    }
    UseGraph(std::move(loaded));
    hook_ = Engine::Current().AddFrameHook(FramePhase::EarlyUpdate, [this] { pathfinder_->Pump(); });
}

void PathfindingManager::SetGraph(GridGraph graph) { UseGraph(std::move(graph)); }

// The order matters: PrepareLandmarks builds the worker's tables only once worker mode is on, and
// it works within the budget set just before. A landmarkBudgetMB of 64 becomes 67108864 bytes, and
// a negative one becomes 0.
void PathfindingManager::UseGraph(std::optional<GridGraph> graph) {
    if (graph) pathfinder_->SetGraph(std::move(*graph));
    if (worker) pathfinder_->SetMode(PathfinderMode::Worker);
    pathfinder_->SetLandmarkBudget(static_cast<std::size_t>(std::max(landmarkBudgetMB, 0)) << 20);
    if (pathfinder_->graph().nodeCount() > 0) pathfinder_->PrepareLandmarks(kAllTags, 1.0f);
}

void PathfindingManager::CheckLoaded() {
    if (terrain.empty()) return;
    const std::string& data = Engine::Current().dataPath();
    RequireInside(data, "terrain", terrain);
    RequireInside(data, "legend", legend);
    Result<GridGraph> graph = ReadGridGraph(FileSystem::Combine(data, terrain), FileSystem::Combine(data, legend));
    if (!graph) throw FieldError{"terrain", graph.error()};
    checked_ = std::move(*graph);
}

void PathfindingManager::OnDestroy() {
    // The hook's lambda captures this, so it must be gone before the object is.
    Engine::Current().RemoveFrameHook(hook_);
    // A manager already replaced by a later one must leave the later one's registration alone.
    if (instance.get() == this) instance = nullptr;
}

const std::string& PathfindingManager::GetTagName(int tag) const {
    static const std::string none;
    if (tag < 0 || tag >= kTagCount) return none;
    return pathfinder_->graph().TagName(tag);
}

}  // namespace engine::nav
