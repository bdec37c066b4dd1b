// InvokeOnce: raises its event the first time it is asked and never again while it lives.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class InvokeOnce : public engine::Behaviour {
public:
    engine::Event<> onInvoke;
    bool done = false;

    template <class V>
    void Fields(V& v) {
        v("onInvoke", onInvoke);
    }

    void Invoke() {
        if (done) return;
        done = true;
        onInvoke.Invoke();
    }
};

}  // namespace game
