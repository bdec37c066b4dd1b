// EditorObject: marks an object the player placed in the mission editor, with its numeric id
// (0: none given yet) and its object kind (1 to 14). Records of a user mission refer to objects
// by these ids. linkedTransform is the transform that stands for the object on the map when it
// is not the object's own (an EditorObjectLink sets it).
#pragma once

#include "frontend/transform_link.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace game {

class EditorObject : public engine::Behaviour, public TransformLink {
public:
    int id = 0;
    int kind = 0;
    engine::Ref<engine::Transform> linkedTransform;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kind", kind);
    }

    void LinkTransform(engine::Transform& target) override { linkedTransform = &target; }
};

}  // namespace game
