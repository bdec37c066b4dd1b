// The radio panel's sending half: the selection sent on the radio net, the addressees record and
// the idle timer.
#include <algorithm>

#include "comms/compose/order_entry.h"
#include "comms/dialogue_choice.h"
#include "comms/radio_net.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "foundation/mission_clock.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace game {

// Sends either the pending dialog option or an order built from the current selection, never both
// in one call. The dialog branch leaves the order selection as it was.
void RadioPanel::Send() {
    if (!radioOpen) return;
    // A chosen dialog option goes out instead of an order.
    if (DialogueChoice* dialog = pendingDialog.get()) {
        dialog->Choose();
        pendingDialog = nullptr;
        return;
    }
    if (!selectedOperator) return;
    auto entry = std::make_shared<OrderEntry>();
    entry->addressee = selectedOperator;
    // The entry, order and filled slots are cloned, so the queued message does not share these
    // objects with the panel's selection, which is reset below.
    if (selectedEntry) entry->menuEntry = selectedEntry->Clone();
    if (selectedOrder) entry->order = selectedOrder->Clone();
    for (const auto& slot : filledSlots) {
        if (slot) entry->slots.push_back(slot->Clone());
    }
    RadioNet::Get().Send(std::move(entry));
    ResetSelection();
}

void RadioPanel::Enqueue(std::shared_ptr<OrderEntry> entry) {
    if (!instance) {
        engine::Debug::LogError("RadioPanel::Enqueue: there is no radio panel; the scripted line is not said");
        return;
    }
    RadioNet::Get().Send(std::move(entry));
}

void RadioPanel::TrackAddressedOperator(const OrderEntry& entry) {
    if (!entry.menuEntry) return;
    const engine::DateTime now = MissionClock::GetCurrentTime();
    if (entry.menuEntry->trackAddressee) addressedOperators.push_back({entry.addressee, now});
    // Rebuilt from the surviving records on each call, so an operator addressed three times within
    // the window counts once.
    distinctAddressees.clear();
    const engine::TimeSpan window = engine::TimeSpan::FromSeconds(addresseeWindow);
    // Walking backwards lets erase remove a record without shifting those not yet visited.
    for (std::size_t i = addressedOperators.size(); i-- > 0;) {
        const RadioOperatorAndTime& record = addressedOperators[i];
        // A record expires exactly at the window's end: with a window of 60 seconds, one made at
        // 12:00:00 is dropped at 12:01:00.
        if (record.time + window <= now) {
            addressedOperators.erase(addressedOperators.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const auto& known = distinctAddressees;
        if (std::find(known.begin(), known.end(), record.operatorController) == known.end())
            distinctAddressees.push_back(record.operatorController);
    }
    // Raised on each call that finds the threshold met, not just when it is first reached, even if
    // this entry added no record.
    if (static_cast<int>(distinctAddressees.size()) >= addresseeThreshold) addresseesEvent.Invoke();
}

void RadioPanel::TickIdleTimer() {
    // The clamp drops any overshoot: with a limit of 30, 29.9 plus 0.3 becomes 30, the event fires
    // and counting restarts from 0, not 0.2.
    idleTimer = engine::Mathf::Clamp(idleTimer + engine::Time::deltaTime(), 0.0f, idleLimit);
    if (idleTimer >= idleLimit) {
        idleEvent.Invoke();
        idleTimer = 0.0f;
    }
}

}  // namespace game
