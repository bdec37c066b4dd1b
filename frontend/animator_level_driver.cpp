/*
 * Turns requests into animator triggers, with the open and engaged flags deciding which requests
 * count. Each accepted request first clears all four triggers, so that one still pending from an
 * earlier request cannot fire after the new one.
 */
#include "frontend/animator_level_driver.h"

namespace game {

void AnimatorLevelDriver::Update() {
    if (animator && level() > 0.0f) animator->SetFloat(kLevelParameter, level());
}

void AnimatorLevelDriver::ResetTriggers() {
    if (!animator) return;
    for (const std::string* t : {&openTrigger, &closeTrigger, &spareTrigger, &engageTrigger}) animator->ResetTrigger(*t);
}

void AnimatorLevelDriver::Open() {
    if (!animator || engaged) return;
    ResetTriggers();
    animator->SetTrigger(openTrigger);
    open = true;
}

void AnimatorLevelDriver::Close() {
    if (!animator || !open || engaged) return;
    ResetTriggers();
    animator->SetTrigger(closeTrigger);
    open = false;
}

void AnimatorLevelDriver::CloseAndRelease() {
    if (!animator || !open) return;
    ResetTriggers();
    animator->SetTrigger(closeTrigger);
    open = false;
    // Both flags are cleared before the event, so a handler may already call Open again.
    engaged = false;
    onReleased.Invoke();
    AudioManager::LeaveRadioSnapshot();
}

void AnimatorLevelDriver::Finish() {
    if (!animator) return;
    ResetTriggers();
    // A closed prop gets the open and the engage trigger in the same call.
    if (!open) {
        animator->SetTrigger(openTrigger);
        open = true;
    }
    animator->SetTrigger(engageTrigger);
    onEngaged.Invoke();
    AudioManager::EnterRadioSnapshot();
    engaged = true;
}

}  // namespace game
