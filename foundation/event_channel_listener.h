// EventChannelListener: reacts to an event channel (VellrhEvent). While enabled it is registered
// with `channel`; every raise invokes `response`, then the designer event for the raise's
// argument, if any.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class VellrhEvent;

class EventChannelListener : public engine::Behaviour {
public:
    std::shared_ptr<VellrhEvent> channel;
    engine::Event<> response;
    engine::Event<std::string> responseText;
    engine::Event<int> responseInt;
    engine::Event<float> responseFloat;

    template <class V>
    void Fields(V& v) {
        v("channel", channel);
        v("response", response);
        v("responseText", responseText);
        v("responseInt", responseInt);
        v("responseFloat", responseFloat);
    }

    // Invokes `response`.
    void OnEventRaised();
    // Invokes `response`, then the event for the argument with it.
    void OnEventRaised(const std::string& text);
    void OnEventRaised(int value);
    void OnEventRaised(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
