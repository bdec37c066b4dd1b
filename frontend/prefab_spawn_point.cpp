/*
 * Replaces its own object with a copy of a template, or stays in place with a warning when none is
 * set.
 */
#include "frontend/prefab_spawn_point.h"

#include "foundation/game_state_flags.h"
#include "platform/core/debug.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "units/unit_controller.h"

namespace game {

void PrefabSpawnPoint::Start() {
    engine::GameObject* original = prefab.get();
    if (!original) {
        engine::Debug::LogWarning("PrefabSpawnPoint " + gameObject().path() + ": no template");
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*original, transform().parent());
    copy.transform().SetPosition(transform().position());
    // The UnitController is looked for on this object, not on the copy, so the placeholder itself
    // must carry one.
    if (GameStateFlags::GetFlag7() && GetComponent<UnitController>())
        copy.transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    engine::Destroy(gameObject());
}

}  // namespace game
