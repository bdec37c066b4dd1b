/*
 * Compares the pointer's height with a moving reference on every update.
 */
#include "frontend/pointer_step_trigger.h"

#include "platform/servers/input.h"

namespace game {

void PointerStepTrigger::ResetReference() { referencePoint = engine::Input::mousePosition(); }

void PointerStepTrigger::Update() {
    const float y = engine::Input::mousePosition().y;
    // Reference 300, step 100, pointer held at 520: two updates fire and leave 500.
    if (y > referencePoint.y + step) {
        referencePoint.y += step;
        onUp.Invoke();
    }
    if (y < referencePoint.y - step) {
        referencePoint.y -= step;
        onDown.Invoke();
    }
}

}  // namespace game
