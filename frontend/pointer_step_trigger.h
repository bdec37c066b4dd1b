// PointerStepTrigger: turns vertical pointer movement into steps. Each time the pointer has moved
// more than `step` pixels above (or below) the reference height, the reference moves one step
// that way and the up (or down) event fires: at most one step each way per frame, so a long
// drag fires on consecutive frames. Scenes use it for drag-to-adjust controls.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/vector.h"

namespace game {

class PointerStepTrigger : public engine::Behaviour {
public:
    engine::Event<> onUp;
    engine::Event<> onDown;
    // Pixels; only y is used.
    engine::Vector2 referencePoint{};
    float step = 100.0f;

    template <class V>
    void Fields(V& v) {
        v("onUp", onUp);
        v("onDown", onDown);
        v("referencePoint", referencePoint);
        v("step", step);
    }

    // Reference = the pointer position now.
    void ResetReference();

protected:
    void Start() override { ResetReference(); }
    void Update() override;
};

}  // namespace game
