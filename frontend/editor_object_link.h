// EditorObjectLink: on an object placed in the mission editor. When the object is a map token,
// its editor object is linked to the token's transform when it starts, so the editor follows
// the token as the player drags it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class EditorObject;

class EditorObjectLink : public engine::Behaviour {
public:
    engine::Ref<EditorObject> editorObject;

    template <class V>
    void Fields(V&) {}

protected:
    void Start() override;
};

}  // namespace game
