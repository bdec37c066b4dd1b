// TransformLink: an object of the mission editor that follows a transform other than its own.
// The editor is written above the front end; an EditorObjectLink finds the link on its object and
// hands it the map token's transform through this interface.
#pragma once

#include "platform/core/transform.h"

namespace game {

class TransformLink {
public:
    virtual ~TransformLink() = default;

    // From now on the object follows this transform.
    virtual void LinkTransform(engine::Transform& target) = 0;
};

}  // namespace game
