/*
 * Answers a fixed lookup; zero and negative inputs fall to the default, 1.
 */
#include "mission/index_remap.h"

namespace game {

int IndexRemap::Map(int n) const {
    switch (n) {
        case 1: return 3;
        case 2: return 0;
        case 3: return 2;
        default: return 1;
    }
}

}  // namespace game
