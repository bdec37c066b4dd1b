// KeepWorldScale: keeps an object at the world scale it had at start-up, whatever its parents
// do (a map label under a token that is scaled with the zoom).
#pragma once

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/core/vector.h"

namespace game {

class KeepWorldScale : public engine::Behaviour {
public:
    engine::Vector3 storedScale{1, 1, 1};

protected:
    void Start() override { storedScale = transform().lossyScale(); }
    void Update() override { transform().SetLocalScale(storedScale); }
};

}  // namespace game
