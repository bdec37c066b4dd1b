#include "units/patrol_route.h"

#include "mission/scene_registry.h"

namespace game {

void PatrolRoute::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("PatrolRoute");
    registry->RegisterPatrolRoute(*this);
}

}  // namespace game
