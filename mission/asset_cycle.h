// AssetCycle: a data asset holding an ordered list of assets, stepped through by name (the next
// map picture, the next style ...).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/asset.h"

namespace game {

class AssetCycle : public engine::Asset {
public:
    std::vector<std::shared_ptr<engine::Asset>> assets;

    // The entry after the last entry named like the given asset (the first entry after the last
    // one); none when no name matches or the list is empty.
    std::shared_ptr<engine::Asset> NextAfter(const engine::Asset& asset) const;

    template <class V>
    void Fields(V& v) {
        v("assets", assets);
    }
};

}  // namespace game
