/*
 * Turns one random draw into exactly one of two events: with chance 0.25, a draw of 0.25 succeeds
 * and 0.26 fails.
 */
#include "foundation/random_chance_trigger.h"

#include "platform/core/random.h"

namespace game {

void RandomChanceTrigger::Start() {
    if (rollOnStart) Roll();
}

void RandomChanceTrigger::Roll() {
    const float r = engine::Random::value();
    if (chance > 0.0f && r <= chance) {
        onSuccess.Invoke(argument);
    } else {
        onFailure.Invoke(argument);
    }
}

}  // namespace game
