// Order: one order of an order-menu entry -- its name on the panel and for voice commands, its
// order type (by which the addressed operator answers and the composer speaks), the word slots
// the player fills and whether the panel selects it by itself. The panel sends a clone, which
// shares the slot array with its asset.
//
//     {"type": "Order", "name": "texts/order_move", "orderType": 3,
//      "wordSlots": ["radio/slots/grid_square", "radio/slots/speed"]}
#pragma once

#include <memory>
#include <vector>

#include "comms/compose/radio_order.h"
#include "foundation/text_object.h"
#include "platform/core/asset.h"

namespace game {

// The order types 0 to 18; any other value gets the negative reply.
enum class OrderType : int {
    ReportPosition = 0,
    ReportStatus = 1,
    ReportContacts = 2,
    Move = 3,
    OpenFire = 4,
    EngageAttackers = 5,
    SetMode = 6,
    ReportSituation = 7,
    FireArtillery = 8,
    SetFlightState = 9,
    GiveMedicalAid = 10,
    RequestTransport = 11,
    SetCarryState = 12,
    AirStrike = 13,
    HoldOrMoveToPoint = 14,
    SayAgain = 15,
    ArcTravel = 16,
    AirStrikeVariant = 17,
    Stop = 18,
};

class Order : public engine::Asset {
public:
    std::shared_ptr<TextObject> name;
    OrderType orderType = OrderType::ReportPosition;
    std::vector<std::shared_ptr<RadioOrder>> wordSlots;
    bool autoSelect = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("orderType", orderType);
        v("wordSlots", wordSlots);
        v("autoSelect", autoSelect);
    }

    void Init(std::shared_ptr<TextObject> orderName, OrderType type, std::vector<std::shared_ptr<RadioOrder>> slots,
              bool selectByItself);
    // A new order with the same four values; the slots are the same slot objects.
    std::shared_ptr<Order> Clone() const;
};

}  // namespace game
