/*
 * Passes a static call on to the hub in the instance slot.
 */
#include "mission/mission_event_hub.h"

namespace game {

void MissionEventHub::RaiseEventA() {
    if (instance) instance->onEventA.Invoke();
}

void MissionEventHub::RaiseEventB() {
    if (instance) instance->onEventB.Invoke();
}

}  // namespace game
