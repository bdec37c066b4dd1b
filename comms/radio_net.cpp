#include "comms/radio_net.h"

#include <algorithm>
#include <string>

#include "comms/airwaves_hub.h"
#include "comms/orders/order_handlers.h"
#include "comms/radio_message_composer.h"
#include "platform/core/debug.h"

namespace game {

void RadioNet::Attach(RadioNetView& view) {
    Clear();
    onAir = false;
    view_ = &view;
}

void RadioNet::Detach(const RadioNetView& view) {
    if (view_.get() != &view) return;
    Clear();
    onAir = false;
    view_ = nullptr;
}

void RadioNet::Clear() {
    sendQueue.clear();
    spokenList.clear();
}

void RadioNet::Send(std::shared_ptr<OrderEntry> entry) {
    // The slots are read once, here; the addressed operator answers with what they gave.
    if (entry) OrderHandlers::Decode(*entry);
    sendQueue.push_back(std::move(entry));
    if (!onAir) ProcessQueue();
}

void RadioNet::ProcessQueue() {
    // Every playback's end looks here; only entries that wait need a composer.
    RadioNetView* view = view_.get();
    if (!view || sendQueue.empty()) return;
    RadioMessageComposer* composer = AirwavesHub::GetComposer();
    if (!composer) {
        engine::Debug::LogError("RadioPanel: the airwaves hub has no message composer; " +
                                std::to_string(sendQueue.size()) + " queued transmission(s) wait");
        return;
    }
    // One entry is played a call. An entry that composes to nothing (its addressee went while it
    // waited) has nothing to read out: it is dropped and the next one goes in its place, so the
    // entries behind it never wait for a playback that does not come.
    while (!sendQueue.empty()) {
        view->OnReadingQueue();
        auto it = std::find_if(sendQueue.begin(), sendQueue.end(),
                               [](const std::shared_ptr<OrderEntry>& e) { return e && e->scriptedTarget; });
        const bool scripted = it != sendQueue.end();
        if (!scripted) it = sendQueue.begin();
        std::shared_ptr<OrderEntry> entry = *it;
        sendQueue.erase(it);
        std::shared_ptr<RadioMessage> message = entry ? composer->Compose(*entry) : nullptr;
        if (!message) {
            engine::Debug::Log("RadioPanel: a queued order whose addressee is gone is dropped");
            continue;
        }
        const bool playing = view->PlayMessage(message);
        if (!scripted) view->OnOrderReadOut(*entry);
        if (!playing) {
            // Listed, it would wait for a playback end that never comes and take the delivery
            // of the next read-out, so every later order would reach its operator one late.
            AirwavesHub::DeliverOrder(entry);
            continue;
        }
        spokenList.push_back(std::move(entry));
        return;
    }
}

void RadioNet::DeliverFirstSpoken() {
    if (spokenList.empty()) return;
    // Taken off the list first: an operator's answer may play, and so end, a playback.
    std::shared_ptr<OrderEntry> entry = spokenList.front();
    spokenList.erase(spokenList.begin());
    AirwavesHub::DeliverOrder(entry);
}

void RadioNet::OnPlaybackEnded() {
    onAir = false;
    DeliverFirstSpoken();
    ProcessQueue();
}

void RadioNet::OnDialogueLineHeard() { AirwavesHub::ArmDelayedPlayback(); }

}  // namespace game
