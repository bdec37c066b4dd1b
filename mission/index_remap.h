// IndexRemap: a data asset with one fixed mapping of small indices (1 -> 3, 2 -> 0, 3 -> 2,
// anything else -> 1).
#pragma once

#include "platform/core/asset.h"

namespace game {

class IndexRemap : public engine::Asset {
public:
    int Map(int n) const;
};

}  // namespace game
