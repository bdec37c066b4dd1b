/*
 * Counts scaled frame time towards a limit and raises the event from the per-frame update, not
 * from StartTimer.
 */
#include "frontend/delayed_event.h"

#include "foundation/mission_clock.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

void DelayedEvent::StartTimer() {
    limit = random ? engine::Random::Range(0.0f, duration) : duration;
    elapsed = 0.0f;
    running = true;
}

void DelayedEvent::Update() {
    if (!running) return;
    if (elapsed >= limit) {
        // Cleared before the event is raised, so a handler that calls StartTimer leaves the new
        // wait running.
        running = false;
        onElapsed.Invoke();
        return;
    }
    const float factor = gameTime ? static_cast<float>(MissionClock::GetSpeed()) : 1.0f;
    elapsed += engine::Time::deltaTime() * factor;
}

void ElapsedTimer::Update() {
    if (state == kRunning) elapsed += engine::Time::deltaTime();
}

}  // namespace game
