// EventRelay: two designer event lists that animation or designer events raise by name.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class EventRelay : public engine::Behaviour {
public:
    engine::Event<> firstEvent;
    engine::Event<> secondEvent;

    template <class V>
    void Fields(V& v) {
        v("firstEvent", firstEvent);
        v("secondEvent", secondEvent);
    }

    void RaiseFirst() { firstEvent.Invoke(); }
    void RaiseSecond() { secondEvent.Invoke(); }
};

}  // namespace game
