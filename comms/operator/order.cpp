/*
 * Fills an order's four values in one call and clones it through that same call.
 */
#include "comms/operator/order.h"

namespace game {

void Order::Init(std::shared_ptr<TextObject> orderName, OrderType type, std::vector<std::shared_ptr<RadioOrder>> slots,
                 bool selectByItself) {
    name = std::move(orderName);
    orderType = type;
    wordSlots = std::move(slots);
    autoSelect = selectByItself;
}

std::shared_ptr<Order> Order::Clone() const {
    auto copy = std::make_shared<Order>();
    // Init does not touch the asset's own name, only the text object.
    copy->Asset::name = Asset::name;
    copy->Init(name, orderType, wordSlots, autoSelect);
    return copy;
}

}  // namespace game
