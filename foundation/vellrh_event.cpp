/*
 * Delivers each raise through one shared walk, so the four raise methods differ just in the
 * OnEventRaised overload they call. Registrations are shared entries with a removed flag, which
 * lets listeners register and unregister while a walk is running.
 */
#include "foundation/vellrh_event.h"

#include <algorithm>
#include <fmt/format.h>

#include "foundation/event_channel_listener.h"
#include "platform/core/debug.h"

namespace game {

template <class F>
void VellrhEvent::Walk(F&& react) {
    // The copy keeps the entries alive and the iterators valid when a reaction changes the list; a
    // listener registered during the walk first hears the next raise.
    const auto snapshot = listeners;
    bool dropDead = false;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const auto& entry = *it;
        if (entry->removed) continue;
        EventChannelListener* l = entry->listener.get();
        if (!l) {
            engine::Debug::LogError(fmt::format("event channel '{}': a listener was destroyed without unregistering", name));
            // Flagged at once, so that a nested raise neither logs nor visits this entry again.
            entry->removed = true;
            dropDead = true;
            continue;
        }
        react(*l);
    }
    if (dropDead) std::erase_if(listeners, [](const auto& e) { return e->removed; });
}

void VellrhEvent::Raise() {
    Walk([](EventChannelListener& l) { l.OnEventRaised(); });
}

void VellrhEvent::RaiseWith(const std::string& text) {
    Walk([&text](EventChannelListener& l) { l.OnEventRaised(text); });
}

void VellrhEvent::RaiseInt(int value) {
    Walk([value](EventChannelListener& l) { l.OnEventRaised(value); });
}

void VellrhEvent::RaiseFloat(float value) {
    Walk([value](EventChannelListener& l) { l.OnEventRaised(value); });
}

void VellrhEvent::Register(EventChannelListener& listener) {
    listeners.push_back(std::make_shared<Entry>(Entry{engine::Ref<EventChannelListener>(listener), false}));
}

// The flag is set before the erase because a running walk still holds the entry in its snapshot
// and skips it by that flag.
void VellrhEvent::Unregister(EventChannelListener& listener) {
    auto it = std::find_if(listeners.begin(), listeners.end(),
                           [&](const auto& e) { return !e->removed && e->listener.get() == &listener; });
    if (it == listeners.end()) return;
    (*it)->removed = true;
    listeners.erase(it);
}

}  // namespace game
