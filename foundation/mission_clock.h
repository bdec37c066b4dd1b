// MissionClock: the in-game date and time of the running mission and the integer game speed that
// every timed system multiplies its frame time by (game step = frame time x GetSpeed()). The
// component lives once in the mission scene; its state is static, so anything can read the time
// and speed without a reference, and it survives scene changes.
//
// Time advances only while a mission runs (flag 0) and no overlay holds the game (flag 1). The
// player switches between normal and fast speed; fast speed is refused while locked or while
// the radio is closed, with the speedDownSound as the only feedback. The speed is 0 until the
// first switch to normal speed, so every game timer stands still until a mission begins.
// Whether the radio is open comes from the radioOpen hook, which the radio fills when its types
// are registered (closed until then).
//
//     MissionClock::SetCurrentTime(startDate);      // the mission manager at mission start
//     GameStateFlags::SetFlag0(true);
//     MissionClock::UnlockAndSetNormalSpeed();      // run state 1, speed = normalSpeed
#pragma once

#include <functional>

#include "foundation/sfx_trigger.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/io/date_time.h"

namespace game {

class MissionClock : public engine::Behaviour {
public:
    // Run states.
    static constexpr int kStopped = 0;
    static constexpr int kNormal = 1;
    static constexpr int kFast = 2;
    // GetFastSpeed without a live instance.
    static constexpr int kFallbackFastSpeed = 300;

    static inline engine::EngineStatic<engine::Ref<MissionClock>> instance;
    // The radio is switched on for the mission (fast speed needs it).
    static inline engine::EngineStatic<std::function<bool()>> radioOpen{[] { return false; }};

    int normalSpeed = 0;
    int fastSpeed = 0;
    engine::Event<> onFastSpeed;     // after fast mode has been entered
    engine::Event<> onSpeedChanged;  // after each accepted switch, and at start
    engine::Event<> onTimeChanged;   // after every change of the time
    engine::Ref<SfxTrigger> speedUpSound;
    engine::Ref<SfxTrigger> fastLoopSound;  // replayed whenever effect source A falls silent in fast mode
    engine::Ref<SfxTrigger> speedDownSound;

    template <class V>
    void Fields(V& v) {
        v("normalSpeed", normalSpeed);
        v("fastSpeed", fastSpeed);
        v("onFastSpeed", onFastSpeed);
        v("onSpeedChanged", onSpeedChanged);
        v("onTimeChanged", onTimeChanged);
        v("speedUpSound", speedUpSound);
        v("fastLoopSound", fastLoopSound);
        v("speedDownSound", speedDownSound);
    }

    static engine::DateTime GetCurrentTime() { return currentTime_; }
    // Stores the time and raises the instance's onTimeChanged (only stores without an instance).
    static void SetCurrentTime(engine::DateTime time);
    static int GetSpeed() { return speed_; }
    static int GetRunState() { return runState_; }
    static bool IsLocked() { return fastLocked_; }

    // While a mission runs, unpaused and unlocked: run state 1, speed normalSpeed, the speed-down
    // sound when leaving fast mode, onSpeedChanged, and always AudioManager::LeaveFastSnapshot.
    static void SetNormalSpeed();
    // While a mission runs and unpaused: refused with the speed-down sound when locked or the
    // radio is closed; else run state 2, speed fastSpeed, the speed-up sound, onSpeedChanged,
    // AudioManager::EnterFastSnapshot and onFastSpeed.
    static void SetFastSpeed();
    // Run state 1 -> fast, 2 -> normal, 0 -> nothing.
    static void ToggleSpeed();
    // SetNormalSpeed, then lock: the clock stays at normal speed.
    static void ResumeNormalSpeed();
    // Unlock, then SetNormalSpeed.
    static void UnlockAndSetNormalSpeed();
    // The instance's fastSpeed, or kFallbackFastSpeed without a live instance.
    static int GetFastSpeed();
    // Hour plus minute / 60 of the current time (seconds ignored): 14:45 gives 14.75.
    static float GetTimeOfDayHours();

    // One frame of the clock: wraps year 9999 to 0001-01-01, then adds frame time x speed
    // (rounded to the millisecond). Only while flag 0 is set and flag 1 clear.
    static void Tick();

    // Designer hooks (HUD buttons): SetNormalSpeed and ToggleSpeed.
    void SetNormalSpeedHook() { SetNormalSpeed(); }
    void ToggleSpeedHook() { ToggleSpeed(); }

protected:
    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Play(const engine::Ref<SfxTrigger>& sound);

    static inline engine::EngineStatic<engine::DateTime> currentTime_;
    static inline engine::EngineStatic<int> runState_ = kStopped;
    static inline engine::EngineStatic<int> speed_ = 0;
    static inline engine::EngineStatic<bool> fastLocked_ = false;
};

}  // namespace game
