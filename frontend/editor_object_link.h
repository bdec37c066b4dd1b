// EditorObjectLink: on an object placed in the mission editor. When the object is a map token,
// its editor object is linked to the token's transform when it starts, so the editor follows
// the token as the player drags it.
#pragma once

#include "frontend/transform_link.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class EditorObjectLink : public engine::Behaviour {
public:
    // The object's editor link, found when it starts.
    engine::Ref<TransformLink> editorObject;

    template <class V>
    void Fields(V&) {}

protected:
    void Start() override;
};

}  // namespace game
