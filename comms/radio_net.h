// RadioNet: the radio net of the running engine, a plain object that carries the command post's
// transmissions. It owns the send queue (entries waiting to be read out, oldest first), the list of
// entries read out and waiting for their delivery, and the on-air state (a playback runs, which
// holds the operators' transmissions back). One entry is read out at a time, through the airwaves
// hub's composer, and played by the net's view (the radio panel, which logs and voices it);
// scripted lines of the command post go before the player's orders. The audio side tells the net
// that a playback ended (RegisterCommsTypes makes the net the audio manager's playback listener):
// the oldest entry read out goes to its addressed operator and the next queued entry is read out.
//
//     RadioNet& net = RadioNet::Get();
//     net.Send(entry);          // from the radio panel: queued, read out at once unless on air
//     net.OnPlaybackEnded();    // from the audio manager
#pragma once

#include <memory>
#include <vector>

#include "comms/compose/order_entry.h"
#include "comms/messages/radio_message.h"
#include "foundation/playback_listener.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

// What plays the net's read-outs: the radio panel.
class RadioNetView {
public:
    virtual ~RadioNetView() = default;

    // The read-out of a queued entry goes on the air; false when nothing began to play (the
    // radio is off, the read-out has no clips, the mission is over), so no playback end follows.
    virtual bool PlayMessage(std::shared_ptr<RadioMessage> message) = 0;
    // The queue is read with an entry in it (once per entry tried).
    virtual void OnReadingQueue() = 0;
    // A player's order was read out (not a scripted line).
    virtual void OnOrderReadOut(const OrderEntry& entry) = 0;
};

class RadioNet final : public PlaybackListener {
public:
    // The running engine's net.
    static RadioNet& Get();

    std::vector<std::shared_ptr<OrderEntry>> sendQueue;
    std::vector<std::shared_ptr<OrderEntry>> spokenList;
    // A playback runs.
    bool onAir = false;

    // The view plays what the net reads out; attaching or detaching a view starts the net empty
    // and off the air, as a new radio.
    void Attach(RadioNetView& view);
    void Detach(const RadioNetView& view);
    bool HasView() const { return static_cast<bool>(view_); }
    // Decodes the entry's order (OrderHandlers::Decode), queues the entry and, unless on the
    // air, reads out the queue.
    void Send(std::shared_ptr<OrderEntry> entry);
    // Reads out one queued entry: the first scripted one, else the oldest, through the airwaves
    // hub's composer (an error, and the queue kept, without one). An entry that composes to no
    // message (its addressee is gone) is dropped and the next one is tried at once; one whose
    // read-out plays nothing goes to its operator at once (no playback end will come for it) and
    // the next one is tried too. Nothing without a view.
    void ProcessQueue();
    // The oldest entry read out goes to its addressed operator (AirwavesHub::DeliverOrder).
    void DeliverFirstSpoken();
    // Both lists emptied.
    void Clear();

    // Off the air, the oldest entry read out delivered, then the next queued entry read out.
    void OnPlaybackEnded() override;
    // The airwaves hub arms its delayed playback (an error without a hub).
    void OnDialogueLineHeard() override;

private:
    engine::Ref<RadioNetView> view_;

    static engine::EngineStatic<RadioNet> current_;
};

inline engine::EngineStatic<RadioNet> RadioNet::current_;

inline RadioNet& RadioNet::Get() { return current_; }

}  // namespace game
