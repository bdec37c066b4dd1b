#include "platform/nav/pathfinding_manager.h"

#include <filesystem>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/nav/terrain_legend.h"

namespace engine::nav {

void PathfindingManager::Awake() {
    if (active && active.get() != this) Debug::LogWarning("a second PathfindingManager replaces the active one");
    active = this;
    if (!terrain.empty()) {
        const std::filesystem::path data(Engine::Current().dataPath());
        if (auto graph = LoadGridGraph((data / terrain).string(), (data / legend).string())) {
            pathfinder_->SetGraph(std::move(*graph));
        }
    }
    if (worker) pathfinder_->SetMode(PathfinderMode::Worker);
    hook_ = Engine::Current().AddFrameHook(FramePhase::EarlyUpdate, [this] { pathfinder_->Pump(); });
}

void PathfindingManager::OnDestroy() {
    Engine::Current().RemoveFrameHook(hook_);
    if (active.get() == this) active = nullptr;
}

const std::string& PathfindingManager::GetTagName(int tag) const {
    static const std::string none;
    if (tag < 0 || tag >= kTagCount) return none;
    return pathfinder_->graph().TagName(tag);
}

}  // namespace engine::nav
