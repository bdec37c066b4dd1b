#include "mission/mission_manager.h"

#include "mission/scene_registry.h"

namespace game {

void MissionManager::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("MissionManager");
    registry->SetMissionManager(*this);
}

void MissionManager::Init() {}

void MissionManager::Tick() {}

}  // namespace game
