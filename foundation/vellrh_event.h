// VellrhEvent: an event channel asset. The announcer raises it; reacting objects carry an
// EventChannelListener that registers with the channel while enabled and forwards each raise to
// its designer events. Raising calls the listeners from the last registered to the first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/object.h"

namespace game {

class EventChannelListener;

class VellrhEvent : public engine::Asset {
public:
    // One registration; a listener registered twice is held twice.
    struct Entry {
        engine::Ref<EventChannelListener> listener;
        bool removed = false;
    };
    // The registered listeners in registration order.
    std::vector<std::shared_ptr<Entry>> listeners;

    // Call every listener's reaction, last registered first. Each raise walks the listeners
    // registered when it began: one unregistered meanwhile is not called, none is called twice,
    // and a listener whose object was destroyed is logged, dropped and never called.
    void Raise();
    void RaiseWith(const std::string& text);
    void RaiseInt(int value);
    void RaiseFloat(float value);

    // Appends the listener.
    void Register(EventChannelListener& listener);
    // Removes its first registration; nothing when it is not registered.
    void Unregister(EventChannelListener& listener);

private:
    template <class F>
    void Walk(F&& react);
};

}  // namespace game
