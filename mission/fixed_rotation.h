// FixedRotation: keeps its object unrotated in the world (labels and icons on rotating units).
#pragma once

#include "platform/core/component.h"

namespace game {

class FixedRotation : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

protected:
    // Every frame: world rotation = identity.
    void Update() override;
};

}  // namespace game
