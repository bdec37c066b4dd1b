// Two indicators of the radio panel: each keeps one target object switched on exactly while its
// condition holds -- ShowWhileOrderSelected while the panel has an order selected,
// ShowWhileRadioOpen while the radio is on. They check every frame and touch the target only
// when it has to change.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class ShowWhileOrderSelected : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }

protected:
    void Update() override;
};

class ShowWhileRadioOpen : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }

protected:
    void Update() override;
};

}  // namespace game
