/*
 * Narrows the scene registry's answers from registered units to unit controllers by a dynamic
 * cast, and turns controller lists back into ids. The list queries share one filter, which keeps
 * the order it is given and drops entries that fail the cast, so a result can be shorter than the
 * scene registry's. The lookups of a single unit give null in that case.
 */
#include "units/unit_registry.h"

#include "mission/registered_unit.h"
#include "mission/scene_registry.h"
#include "units/unit_controller.h"

namespace game::UnitRegistry {
namespace {

// Every registered unit is a unit controller.
UnitController* AsController(RegisteredUnit* unit) { return dynamic_cast<UnitController*>(unit); }

std::vector<engine::Ref<UnitController>> AsControllers(const std::vector<engine::Ref<RegisteredUnit>>& list) {
    std::vector<engine::Ref<UnitController>> result;
    result.reserve(list.size());
    for (const auto& unit : list) {
        // The cast of an empty reference gives null too, so the result holds no empty entries.
        if (UnitController* controller = AsController(unit.get())) result.emplace_back(controller);
    }
    return result;
}

}  // namespace

std::vector<engine::Ref<UnitController>> FindUnitsInRadius(bool skipCarried, bool skipFlying, bool skipOutOfPlay,
                                                           float x, float y, float z, float radius) {
    return AsControllers(SceneRegistry::FindUnitsInRadius(skipCarried, skipFlying, skipOutOfPlay, x, y, z, radius));
}

std::vector<engine::Ref<UnitController>> FindUnitsInBox(bool skipCarried, bool skipFlying, bool skipOutOfPlay,
                                                        float x, float y, float z, float hx, float hy, float hz) {
    return AsControllers(SceneRegistry::FindUnitsInBox(skipCarried, skipFlying, skipOutOfPlay, x, y, z, hx, hy, hz));
}

UnitController* FindUnitById(int id) { return AsController(SceneRegistry::FindUnitById(id)); }

UnitController* FindUnitByIdA(int value) { return AsController(SceneRegistry::FindUnitByIdA(value)); }

std::vector<engine::Ref<UnitController>> IdsToUnits(const std::vector<int>& ids) {
    return AsControllers(SceneRegistry::IdsToUnits(ids));
}

// Empty references are skipped, so positions need not match the input: unit 4, an empty entry and
// unit 9 give the ids 4 and 9.
std::vector<int> UnitsToIds(const std::vector<engine::Ref<UnitController>>& list) {
    std::vector<int> ids;
    for (const auto& unit : list) {
        if (unit) ids.push_back(unit->GetId());
    }
    return ids;
}

}  // namespace game::UnitRegistry
