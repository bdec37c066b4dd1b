// EventPairRelay: two designer events behind two hooks, so that one UI control can reach two
// sets of receivers wired in the scene (a dialog's yes and no).
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class EventPairRelay : public engine::Behaviour {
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
