// DelayedEvent: raises a designer event a fixed or random time after StartTimer, counted in
// frame time or, with gameTime set, in game time (frame time x the mission clock's speed).
// Scenes use it to stage things a while after a trigger fires; starting it again while it
// runs restarts the wait.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class DelayedEvent : public engine::Behaviour {
public:
    float duration = 0.0f;
    engine::Event<> onElapsed;
    bool random = false;
    bool gameTime = false;
    float elapsed = 0.0f;
    float limit = 0.0f;
    bool running = false;

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("onElapsed", onElapsed);
        v("random", random);
        v("gameTime", gameTime);
        v("elapsed", elapsed);
        v("limit", limit);
        v("running", running);
    }

    // limit = a random value in [0, duration] when random is set, else duration; elapsed = 0;
    // running.
    void StartTimer();

protected:
    // While running: once elapsed has reached limit, onElapsed and stop; else count on. The
    // event comes on the first frame after the limit is reached (a limit of 0 fires on the
    // first frame after the start).
    void Update() override;
};

// ElapsedTimer: adds the frame time to `elapsed` on every frame while `state` is 1 (running).
class ElapsedTimer : public engine::Behaviour {
public:
    static constexpr int kRunning = 1;

    int state = 0;
    float elapsed = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("state", state);
        v("elapsed", elapsed);
    }

protected:
    void Update() override;
};

}  // namespace game
