#include "mission/goal_zone.h"

#include "mission/scene_registry.h"

namespace game {

void GoalZone::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("GoalZone");
    registry->RegisterGoalZone(*this);
}

void GoalZone::Init() {}

void GoalZone::Tick() {}

}  // namespace game
