/*
 * Gates an event behind a timer that Update fills and Fire empties.
 */
#include "frontend/cooldown_event.h"

#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace game {

void CooldownEvent::Fire(const std::string& text) {
    // Exact comparison works because the clamp in Update stores cooldown itself once the sum
    // reaches it: 2.99 + 0.02 becomes 3.
    if (timer != cooldown) return;
    onFire.Invoke(text);
    timer = 0.0f;
}

void CooldownEvent::Update() {
    timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, cooldown);
}

}  // namespace game
