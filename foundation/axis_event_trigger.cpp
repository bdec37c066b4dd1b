/*
 * Polls one named axis by sign; a reading of exactly 0 fires neither event.
 */
#include "foundation/axis_event_trigger.h"

#include "platform/servers/input.h"

namespace game {

void AxisEventTrigger::Poll() {
    if (engine::Input::GetAxis(axisName) > 0.0f) onPositive.Invoke();
    if (engine::Input::GetAxis(axisName) < 0.0f) onNegative.Invoke();
}

}  // namespace game
