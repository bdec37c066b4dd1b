/*
 * Collects the names to keep, then destroys the listed children that were not named.
 */
#include "frontend/quick_battle_reserve.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

void QuickBattleReserve::Keep(const std::string& childName) { kept.push_back(childName); }

void QuickBattleReserve::RemoveUnkept() {
    // Gathered first, since destroying a child inside the loop would shift the indices and skip
    // its neighbour.
    std::vector<engine::GameObject*> removed;
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i).gameObject();
        const auto listed = [&](const std::vector<std::string>& names) {
            return std::find(names.begin(), names.end(), child.name()) != names.end();
        };
        // Children outside the candidates always stay, and keeping a name spares every child that
        // bears it.
        if (listed(candidates) && !listed(kept)) removed.push_back(&child);
    }
    for (engine::GameObject* child : removed) {
        engine::Debug::Log("QuickBattleReserve: " + child->name() + " is left out of the battle");
        engine::DestroyImmediate(*child);
    }
}

}  // namespace game
