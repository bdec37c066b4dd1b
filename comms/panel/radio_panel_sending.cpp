// The radio panel's sending half: the order queue, one read-out at a time in the command post's
// voice, the broadcast of each order once it has been read out, the addressees record and the
// idle timer.
#include <algorithm>

#include "comms/airwaves_hub.h"
#include "comms/compose/order_entry.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "foundation/mission_clock.h"
#include "frontend/dialogue_option.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace game {

void RadioPanel::Send() {
    if (!radioOpen) return;
    // A chosen dialog option goes out instead of an order.
    if (DialogueOption* dialog = pendingDialog.get()) {
        dialog->Choose();
        pendingDialog = nullptr;
        return;
    }
    if (!selectedOperator) return;
    auto entry = std::make_shared<OrderEntry>();
    entry->addressee = selectedOperator;
    if (selectedEntry) entry->menuEntry = selectedEntry->Clone();
    if (selectedOrder) entry->order = selectedOrder->Clone();
    for (const auto& slot : filledSlots) {
        if (slot) entry->slots.push_back(slot->Clone());
    }
    orderQueue.push_back(std::move(entry));
    if (!busy) ProcessQueue();
    ResetSelection();
}

void RadioPanel::Enqueue(std::shared_ptr<OrderEntry> entry) {
    if (!instance) {
        engine::Debug::LogError("RadioPanel::Enqueue: there is no radio panel; the scripted line is not said");
        return;
    }
    instance->orderQueue.push_back(std::move(entry));
    if (!instance->busy) instance->ProcessQueue();
}

void RadioPanel::ProcessQueue() {
    // Every playback's end looks here; only entries that wait need a composer.
    if (orderQueue.empty()) return;
    RadioMessageComposer* composer = AirwavesHub::GetComposer();
    if (!composer) {
        engine::Debug::LogError("RadioPanel: the airwaves hub has no message composer; " +
                                std::to_string(orderQueue.size()) + " queued transmission(s) wait");
        return;
    }
    // One entry is played a call. An entry that composes to nothing (its addressee went while it
    // waited) has nothing to read out: it is dropped and the next one goes in its place, so the
    // entries behind it never wait for a playback that does not come.
    while (!orderQueue.empty()) {
        idleTimer = 0.0f;
        auto it = std::find_if(orderQueue.begin(), orderQueue.end(),
                               [](const std::shared_ptr<OrderEntry>& e) { return e && e->scriptedTarget; });
        const bool scripted = it != orderQueue.end();
        if (!scripted) it = orderQueue.begin();
        std::shared_ptr<OrderEntry> entry = *it;
        orderQueue.erase(it);
        std::shared_ptr<RadioMessage> message = entry ? composer->Compose(*entry) : nullptr;
        if (!message) {
            engine::Debug::Log("RadioPanel: a queued order whose addressee is gone is dropped");
            continue;
        }
        PlayMessage(message);
        if (!scripted) TrackAddressedOperator(*entry);
        spokenList.push_back(std::move(entry));
        return;
    }
}

void RadioPanel::BroadcastFirstSpoken() {
    if (spokenList.empty()) return;
    // Taken off the list first: an operator's answer may play, and so end, a playback.
    std::shared_ptr<OrderEntry> entry = spokenList.front();
    spokenList.erase(spokenList.begin());
    AirwavesHub::BroadcastOrder(entry);
}

void RadioPanel::BroadcastAndContinue() {
    if (!instance) return;
    instance->BroadcastFirstSpoken();
    instance->ProcessQueue();
}

void RadioPanel::OnPlaybackEnded() {
    busy = false;
    BroadcastFirstSpoken();
    ProcessQueue();
}

void RadioPanel::TrackAddressedOperator(const OrderEntry& entry) {
    if (!entry.menuEntry) return;
    const engine::DateTime now = MissionClock::GetCurrentTime();
    if (entry.menuEntry->trackAddressee) addressedOperators.push_back({entry.addressee, now});
    distinctAddressees.clear();
    const engine::TimeSpan window = engine::TimeSpan::FromSeconds(addresseeWindow);
    for (std::size_t i = addressedOperators.size(); i-- > 0;) {
        const RadioOperatorAndTime& record = addressedOperators[i];
        if (record.time + window <= now) {
            addressedOperators.erase(addressedOperators.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const auto& known = distinctAddressees;
        if (std::find(known.begin(), known.end(), record.operatorController) == known.end())
            distinctAddressees.push_back(record.operatorController);
    }
    if (static_cast<int>(distinctAddressees.size()) >= addresseeThreshold) addresseesEvent.Invoke();
}

void RadioPanel::TickIdleTimer() {
    idleTimer = engine::Mathf::Clamp(idleTimer + engine::Time::deltaTime(), 0.0f, idleLimit);
    if (idleTimer >= idleLimit) {
        idleEvent.Invoke();
        idleTimer = 0.0f;
    }
}

}  // namespace game
