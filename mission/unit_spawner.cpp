#include "mission/unit_spawner.h"

#include "mission/scene_registry.h"

namespace game {

void UnitSpawner::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("UnitSpawner");
    registry->RegisterUnitSpawner(*this);
}

void UnitSpawner::ClearAll() {}

void UnitSpawner::Register() {}

void UnitSpawner::Tick() {}

}  // namespace game
