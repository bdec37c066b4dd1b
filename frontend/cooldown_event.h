// CooldownEvent: passes an event on at most once per cooldown. Its timer counts the frame time
// up to `cooldown`; Fire raises the event and empties the timer only when the timer is full,
// so the first firing is possible `cooldown` seconds after start-up.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class CooldownEvent : public engine::Behaviour {
public:
    // The text Fire passes when it is given none.
    static constexpr const char* kDefaultText = "";

    engine::Event<std::string> onFire;
    float timer = 0.0f;
    float cooldown = 3.0f;

    template <class V>
    void Fields(V& v) {
        v("onFire", onFire);
        v("timer", timer);
        v("cooldown", cooldown);
    }

    void Fire(const std::string& text);
    void Fire() { Fire(kDefaultText); }

protected:
    void Update() override;
};

}  // namespace game
