#include "mission/objective_tracker.h"

#include "mission/scene_registry.h"

namespace game {

void ObjectiveTracker::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("ObjectiveTracker");
    registry->SetObjectiveTracker(*this);
}

void ObjectiveTracker::Init() {}

void ObjectiveTracker::Tick() {}

}  // namespace game
