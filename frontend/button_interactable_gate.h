// ButtonInteractableGate: keeps one HUD button from being pressed while the airwaves hub has a
// radio dialogue open (game-state flag 8) or while the running mission locks its buttons
// (MissionManager::GetAssetFlagB). Checked every frame; the button is written only when its
// state has to change, so the first frame after the dialogue closes offers it again.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace game {

class ButtonInteractableGate : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> button;

    template <class V>
    void Fields(V& v) {
        v("button", button);
    }

protected:
    void Update() override;
};

}  // namespace game
