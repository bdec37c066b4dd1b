// UnitRegistry: the scene registry's unit queries typed as unit controllers, for code of units/
// and later folders that needs a unit's modules. Each forwards to the SceneRegistry operation
// of the same name (mission/scene_registry.h) and keeps its order and rules.
//
//     for (const auto& ref : UnitRegistry::FindUnitsInRadius(true, true, false, p.x, p.y, p.z, r)) ...
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace game {

class UnitController;

namespace UnitRegistry {

std::vector<engine::Ref<UnitController>> FindUnitsInRadius(bool skipCarried, bool skipFlying, bool skipOutOfPlay,
                                                           float x, float y, float z, float radius);
std::vector<engine::Ref<UnitController>> FindUnitsInBox(bool skipCarried, bool skipFlying, bool skipOutOfPlay,
                                                        float x, float y, float z, float hx, float hy, float hz);
UnitController* FindUnitById(int id);
UnitController* FindUnitByIdA(int value);
std::vector<engine::Ref<UnitController>> IdsToUnits(const std::vector<int>& ids);
std::vector<int> UnitsToIds(const std::vector<engine::Ref<UnitController>>& list);

}  // namespace UnitRegistry
}  // namespace game
