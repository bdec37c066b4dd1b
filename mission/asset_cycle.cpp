/*
 * Finds an asset's successor by name, scanning to the end so later duplicates override earlier
 * ones.
 */
#include "mission/asset_cycle.h"

namespace game {

std::shared_ptr<engine::Asset> AssetCycle::NextAfter(const engine::Asset& asset) const {
    std::shared_ptr<engine::Asset> found;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        // With three entries, index 2 wraps to (2 + 1) % 3 = 0.
        if (assets[i] && assets[i]->name == asset.name) found = assets[(i + 1) % assets.size()];
    }
    return found;
}

}  // namespace game
