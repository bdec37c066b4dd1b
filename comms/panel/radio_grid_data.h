// RadioGridData: one entry of an operator's order menu on the radio panel -- its name, its orders
// and whether orders sent from it count towards the panel's addressees event.
//
//     {"type": "RadioGridData", "name": "texts/menu_movement",
//      "orders": ["radio/orders/move_to_square", "radio/orders/stop"]}
#pragma once

#include <memory>
#include <vector>

#include "comms/operator/order.h"
#include "foundation/text_object.h"
#include "platform/core/asset.h"

namespace game {

class RadioGridData : public engine::Asset {
public:
    std::shared_ptr<TextObject> name;
    std::vector<std::shared_ptr<Order>> orders;
    bool trackAddressee = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("orders", orders);
        v("trackAddressee", trackAddressee);
    }

    void Init(std::shared_ptr<TextObject> entryName, std::vector<std::shared_ptr<Order>> entryOrders, bool track);
    // A new entry with the same three values (the same order objects).
    std::shared_ptr<RadioGridData> Clone() const;
};

}  // namespace game
