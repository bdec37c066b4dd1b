/*
 * Hands out rising ids from one shared counter that never goes down.
 */
#include "mission/spawn_counter.h"

namespace game {

int SpawnCounter::Next() { return ++counter; }

void SpawnCounter::Set(int n) {
    if (n > counter) counter = n;
}

}  // namespace game
