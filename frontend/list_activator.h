// ListActivator: shows or hides a list of objects at once; missing entries are skipped.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class ListActivator : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

    template <class V>
    void Fields(V& v) {
        v("objects", objects);
    }

    void ActivateAll() { SetAll(true); }
    void DeactivateAll() { SetAll(false); }

private:
    void SetAll(bool on) {
        for (const auto& o : objects) {
            if (engine::GameObject* go = o.get()) go->SetActive(on);
        }
    }
};

}  // namespace game
