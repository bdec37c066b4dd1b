/*
 * Fills and copies menu entries, the copy going through Init as well.
 */
#include "comms/panel/radio_grid_data.h"

namespace game {

void RadioGridData::Init(std::shared_ptr<TextObject> entryName, std::vector<std::shared_ptr<Order>> entryOrders,
                         bool track) {
    name = std::move(entryName);
    orders = std::move(entryOrders);
    trackAddressee = track;
}

std::shared_ptr<RadioGridData> RadioGridData::Clone() const {
    auto copy = std::make_shared<RadioGridData>();
    // The entry's own name hides the asset's, so the asset name is copied separately.
    copy->Asset::name = Asset::name;
    copy->Init(name, orders, trackAddressee);
    return copy;
}

}  // namespace game
