// DeactivateAll: one designer hook that switches a list of objects off (closing a group of
// panels at once). Empty or destroyed entries are skipped. MarkerBehaviour, beside it, does
// nothing: scenes put it on objects only so that code can find them by that component.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class DeactivateAll : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

    template <class V>
    void Fields(V& v) {
        v("objects", objects);
    }

    void Apply() {
        for (const engine::Ref<engine::GameObject>& o : objects)
            if (engine::GameObject* go = o.get()) go->SetActive(false);
    }
};

class MarkerBehaviour : public engine::Behaviour {
protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
