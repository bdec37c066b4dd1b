// MissionOnlyObject: keeps its object active only while a mission runs (state flag 0) or an
// editor test mission does (flag 7), checking every frame while it is active. An object it has
// hidden no longer updates, so it comes back only when something calls Apply (a scene event).
#pragma once

#include "foundation/game_state_flags.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class MissionOnlyObject : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    // One frame's check.
    void Apply() {
        const bool wanted = GameStateFlags::GetFlag0() || GameStateFlags::GetFlag7();
        if (gameObject().activeSelf() != wanted) gameObject().SetActive(wanted);
    }

protected:
    void Update() override { Apply(); }
};

}  // namespace game
