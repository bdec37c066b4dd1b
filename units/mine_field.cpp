#include "units/mine_field.h"

#include "mission/scene_registry.h"

namespace game {

void MineField::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("MineField");
    registry->RegisterMineField(*this);
}

void MineField::RefreshFlag() {}

void MineField::TickIfActive() {}

}  // namespace game
