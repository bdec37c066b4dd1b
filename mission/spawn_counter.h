// SpawnCounter: the running id counter of objects spawned during a run (map tokens, spawned
// units). Static for the whole program run.
#pragma once

#include "platform/core/engine_static.h"

namespace game {

class SpawnCounter {
public:
    // Adds 1 to the counter and returns the new value.
    static int Next();
    // Raises the counter to n so that the next automatic id is n + 1. The counter never moves
    // backwards: a smaller n (an older restored id) leaves it as it is, so ids stay unique.
    static void Set(int n);
    static int Get() { return counter; }

private:
    static inline engine::EngineStatic<int> counter = 0;
};

}  // namespace game
