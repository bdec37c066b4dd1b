// ToggleWithEvents: flips a target object's active state and tells the scene which way it went.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class ToggleWithEvents : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    engine::Event<> onShown;
    engine::Event<> onHidden;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("onShown", onShown);
        v("onHidden", onHidden);
    }

    // With a target: its active state flips, then onShown when it is now active, else onHidden.
    void Toggle() {
        engine::GameObject* t = target.get();
        if (!t) return;
        t->SetActive(!t->activeSelf());
        (t->activeSelf() ? onShown : onHidden).Invoke();
    }
};

}  // namespace game
