// KeyComboShortcut: raises its event once each time two keys are held together, while the
// shortcut setting is on and the component is enabled (its own switch, and the component's).
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/servers/input.h"
#include "platform/servers/key_code.h"

namespace game {

class KeyComboShortcut : public engine::Behaviour {
public:
    bool active = true;
    engine::Event<> onFire;
    engine::KeyCode keyA = engine::KeyCode::None;
    engine::KeyCode keyB = engine::KeyCode::None;
    std::shared_ptr<ConfigEntity> shortcutSwitch;
    bool latched = false;

    template <class V>
    void Fields(V& v) {
        v("active", active);
        v("onFire", onFire);
        v("keyA", keyA);
        v("keyB", keyB);
        v("shortcutSwitch", shortcutSwitch);
    }

    void EnableShortcut() { active = true; }
    void DisableShortcut() { active = false; }
    void Fire() {
        if (active && enabled()) onFire.Invoke();
    }

protected:
    void Update() override {
        if (!shortcutSwitch || !shortcutSwitch->GetBool()) return;
        if (engine::Input::GetKey(keyA) && engine::Input::GetKey(keyB)) {
            if (!latched) Fire();
            latched = true;
        } else {
            latched = false;
        }
    }
};

}  // namespace game
