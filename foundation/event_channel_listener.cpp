/*
 * Forwards a channel's raises to designer events, registering on enable and unregistering on
 * disable; without a channel both steps are skipped.
 */
#include "foundation/event_channel_listener.h"

#include "foundation/vellrh_event.h"

namespace game {

void EventChannelListener::OnEventRaised() { response.Invoke(); }

void EventChannelListener::OnEventRaised(const std::string& text) {
    // The plain response is invoked first, ahead of the event that carries the text.
    response.Invoke();
    responseText.Invoke(text);
}

void EventChannelListener::OnEventRaised(int value) {
    response.Invoke();
    responseInt.Invoke(value);
}

void EventChannelListener::OnEventRaised(float value) {
    response.Invoke();
    responseFloat.Invoke(value);
}

void EventChannelListener::OnEnable() {
    if (channel) channel->Register(*this);
}

void EventChannelListener::OnDisable() {
    if (channel) channel->Unregister(*this);
}

}  // namespace game
