/*
 * Instantiates the named prefab as a child of this object's transform on waking; an empty name
 * makes nothing.
 */
#include "frontend/menus/prefab_slot.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"

namespace game {

void PrefabSlot::Awake() {
    if (!prefab.empty()) engine::InstantiatePrefab(prefab, &transform());
}

}  // namespace game
