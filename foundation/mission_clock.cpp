/*
 * Advances the game time each frame and switches its speed, guarded by the game state flags and a
 * lock. The state is static, so the time and run state change even without an instance; events,
 * sounds and the configured speeds need one.
 */
#include "foundation/mission_clock.h"

#include "foundation/audio_manager.h"
#include "foundation/game_state_flags.h"
#include "platform/core/time.h"

namespace game {

void MissionClock::OnDestroy() {
    // Another instance may have registered itself by now, and its registration must survive.
    if (instance == this) instance = nullptr;
}

void MissionClock::Start() {
    // While locked, the run state is kept and no speed change is announced.
    if (fastLocked_) return;
    runState_ = kStopped;
    onSpeedChanged.Invoke();
}

void MissionClock::Update() {
    Tick();
    // Without an audio manager nothing can play, and trying every frame would only draw clips.
    if (GameStateFlags::GetFlag0() && runState_ == kFast && AudioManager::instance && !AudioManager::IsEffectAPlaying())
        Play(fastLoopSound);
}

void MissionClock::Play(const engine::Ref<SfxTrigger>& sound) {
    if (sound) sound->PlayConfigured();
}

void MissionClock::SetCurrentTime(engine::DateTime time) {
    currentTime_ = time;
    if (instance) instance->onTimeChanged.Invoke();
}

void MissionClock::Tick() {
    if (!GameStateFlags::GetFlag0() || GameStateFlags::GetFlag1()) return;
    // Restarting before the addition keeps the date from running past the last year.
    if (currentTime_->Year() >= 9999) currentTime_ = engine::DateTime{};
    // A frame of 0.02 seconds at speed 300 adds 6 game seconds.
    const float step = engine::Time::deltaTime() * static_cast<float>(speed_);
    SetCurrentTime(currentTime_->AddSeconds(static_cast<double>(step)));
}

void MissionClock::SetNormalSpeed() {
    if (!GameStateFlags::GetFlag0() || GameStateFlags::GetFlag2() || fastLocked_) return;
    // Must read the run state before the next line overwrites it, or the sound would never play.
    if (runState_ == kFast && instance) Play(instance->speedDownSound);
    runState_ = kNormal;
    speed_ = instance ? instance->normalSpeed : *speed_;
    if (instance) instance->onSpeedChanged.Invoke();
    AudioManager::LeaveFastSnapshot();
}

void MissionClock::SetFastSpeed() {
    if (!GameStateFlags::GetFlag0() || GameStateFlags::GetFlag2()) return;
    if (fastLocked_ || !radioOpen.value()()) {
        if (instance) Play(instance->speedDownSound);
        return;
    }
    if (instance) Play(instance->speedUpSound);
    runState_ = kFast;
    speed_ = instance ? instance->fastSpeed : *speed_;
    if (instance) instance->onSpeedChanged.Invoke();
    AudioManager::EnterFastSnapshot();
    if (instance) instance->onFastSpeed.Invoke();
}

void MissionClock::ToggleSpeed() {
    if (runState_ == kNormal) {
        SetFastSpeed();
    } else if (runState_ == kFast) {
        SetNormalSpeed();
    }
}

void MissionClock::ResumeNormalSpeed() {
    SetNormalSpeed();
    // Locking comes last because SetNormalSpeed returns at once while locked, which would leave a
    // fast clock fast.
    fastLocked_ = true;
}

void MissionClock::UnlockAndSetNormalSpeed() {
    // Unlocking comes first for the same reason.
    fastLocked_ = false;
    SetNormalSpeed();
}

int MissionClock::GetFastSpeed() { return instance ? instance->fastSpeed : kFallbackFastSpeed; }

float MissionClock::GetTimeOfDayHours() {
    return static_cast<float>(currentTime_->Hour()) + static_cast<float>(currentTime_->Minute()) / 60.0f;
}

}  // namespace game
