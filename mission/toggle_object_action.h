// ToggleObjectAction: a designer switch for one scene object (its own object when no target is
// set). Switch fires onBefore, sets the target's active state, then fires onAfter. As a
// switchable object it registers with the scene registry, and the world snapshot keeps its id
// and state.
#pragma once

#include "mission/switchable_object.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class ToggleObjectAction : public engine::Behaviour, public SwitchableObject {
public:
    int id = 0;
    engine::Event<> onBefore;
    engine::Event<> onAfter;
    engine::Ref<engine::GameObject> targetObject;
    bool switchOffFirst = false;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("onBefore", onBefore);
        v("onAfter", onAfter);
        v("targetObject", targetObject);
        v("switchOffFirst", switchOffFirst);
    }

    int GetId() const override { return id; }
    void SetId(int value) override { id = value; }
    // The target's own active state.
    bool IsOn() const override;
    // switchOffFirst: the target off first; then onBefore, the state, onAfter.
    void Switch(bool on) override;
    void RegisterWith(SceneRegistry* registry) override { SwitchableObject::RegisterWith(registry); }

private:
    engine::GameObject& Target() const;
};

}  // namespace game
