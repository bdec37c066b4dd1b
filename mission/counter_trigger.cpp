/*
 * Raises onCount before the increment, so its listeners still read the old count.
 */
#include "mission/counter_trigger.h"

namespace game {

void CounterTrigger::Count() {
    onCount.Invoke();
    count += 1;
    if (count == target) onTarget.Invoke();
}

void CounterTrigger::CountSecond() {
    secondCount += 1;
    if (secondCount == secondTarget) onSecondTarget.Invoke();
}

}  // namespace game
