// PrefabSlot: an object of a scene file that holds a prefab: when it wakes, the prefab under
// data/prefabs/ is made as its child (a scene then carries a panel, such as the pause panel,
// with one small entry). A prefab that cannot be read is the loader's error line and no child.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

class PrefabSlot : public engine::Behaviour {
public:
    std::string prefab;

    template <class V>
    void Fields(V& v) {
        v("prefab", prefab);
    }

protected:
    void Awake() override;
};

}  // namespace game
