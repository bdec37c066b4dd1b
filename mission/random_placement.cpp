#include "mission/random_placement.h"

#include "mission/scene_registry.h"

namespace game {

void RandomPlacement::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("RandomPlacement");
    registry->RegisterRandomPlacement(*this);
}

}  // namespace game
