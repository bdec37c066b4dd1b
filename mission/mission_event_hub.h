// MissionEventHub: two mission-wide designer events that any code can raise through the static
// calls, without knowing the scene. One scene instance, set when it wakes;
// a derived component type takes the same slot.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class MissionEventHub : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<MissionEventHub>> instance;

    engine::Event<> onEventA;
    engine::Event<> onEventB;

    template <class V>
    void Fields(V& v) {
        v("onEventA", onEventA);
        v("onEventB", onEventB);
    }

    // Fire the instance's event; nothing without an instance.
    static void RaiseEventA();
    static void RaiseEventB();
    static MissionEventHub* GetInstance() { return instance.get(); }

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance = nullptr;
    }
};

}  // namespace game
