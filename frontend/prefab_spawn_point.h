// PrefabSpawnPoint: a stand-in that, when it starts, puts a copy of its template in its place
// (same parent, same position) and goes. In an editor test mission a unit's copy is laid flat
// (90 degrees about x), as the editor's units are.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class PrefabSpawnPoint : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> prefab;

    template <class V>
    void Fields(V& v) {
        v("template", prefab);
    }

protected:
    void Start() override;
};

}  // namespace game
