// OrderEntry: one outgoing transmission of the command post -- a player's order (the addressed
// operator, clones of the chosen menu entry and order, and clones of the filled word slots) or a
// scripted line (its ready tokens and the dialogue option it speaks, nothing else). The radio
// panel queues it, the composer turns it into a message, the airwaves hub hands it to every
// operator once it has been read out, and the addressed operator keeps it until it answers.
// The radio net decodes a player's order as it is sent (OrderHandlers::Decode), so the value the
// operator answers with travels with the entry.
//
//     auto entry = std::make_shared<OrderEntry>();
//     entry->addressee = op;
//     entry->order = order->Clone();
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "comms/compose/radio_order.h"
#include "comms/messages/radio_message.h"
#include "comms/operator/order.h"
#include "comms/panel/radio_grid_data.h"
#include "platform/core/object.h"

namespace game {

class DialogueChoice;
class RadioOperator;
struct DecodedOrder;

struct OrderEntry {
    // The operator of the unit the order is for; none in a scripted entry.
    engine::Ref<RadioOperator> addressee;
    // A clone of the chosen menu entry; none when no entry was chosen.
    std::shared_ptr<RadioGridData> menuEntry;
    // A clone of the chosen order; none when no order was chosen (a radio check).
    std::shared_ptr<Order> order;
    // Clones of the filled word slots, in the order of the panel's filled-slot list.
    std::vector<std::shared_ptr<RadioOrder>> slots;
    // The order as its handler read the slots; none until it is decoded (OrderHandlers::Decode).
    std::shared_ptr<const DecodedOrder> decoded;
    // Scripted entry: the tokens to speak; the message made of the entry shares this list.
    std::optional<TokenList> readyTokens;
    // Scripted entry: the dialogue option whose line is spoken.
    engine::Ref<DialogueChoice> scriptedTarget;
};

}  // namespace game
