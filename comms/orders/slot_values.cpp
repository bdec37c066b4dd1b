/*
 * Sorts the word slots of one order entry into plain fields in a single pass, so that a handler's
 * decode step need not walk the slots itself.
 */
#include "comms/orders/slot_values.h"

#include "comms/compose/order_entry.h"

namespace game {

SlotValues::SlotValues(const OrderEntry& entry) {
    for (const auto& slot : entry.slots) {
        // An empty slot changes no field, so an earlier value of its type stands.
        if (!slot) continue;
        switch (slot->slotType) {
            case SlotType::GridSquare: square = slot->GetGridCell(); break;
            case SlotType::Mode: mode = slot->GetParam1(); break;
            case SlotType::Speed: speed = slot->GetParam2(); break;
            case SlotType::FlightState: flight = slot->GetParam3(); break;
            case SlotType::Pickup: pickup = slot->GetParam4(); break;
            case SlotType::Carry: carry = slot->GetParam5(); break;
            // Sets both fields from the same slot, so kind and number stay a pair.
            case SlotType::MapPoint:
                pointKind = slot->GetParam6();
                pointNumber = slot->GetParam7();
                break;
            case SlotType::Hold: hold = slot->GetParam8(); break;
            case SlotType::Direction: direction = slot->GetParam9(); break;
        }
    }
}

}  // namespace game
