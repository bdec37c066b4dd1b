/*
 * Polls an on/off setting and the recording state at each Update, showing or hiding an object and
 * two icons by the first and blinking a graphic by the second.
 */
#include "comms/voice/recording_indicator.h"

#include "comms/voice/voice_recording_controller.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace game {

void RecordingIndicator::Update() {
    SyncObject();
    if (iconsShowOn_ != SettingOn()) RefreshIcons();
    UpdateColour();
}

void RecordingIndicator::SyncObject() {
    if (!shownWhileOn) return;
    const bool on = SettingOn();
    if (on && !shownWhileOn->activeInHierarchy()) shownWhileOn->SetActive(true);
    if (!on && shownWhileOn->activeInHierarchy()) shownWhileOn->SetActive(false);
}

void RecordingIndicator::RefreshIcons() {
    const bool on = SettingOn();
    iconsShowOn_ = on;
    if (onIcon) onIcon->SetActive(on);
    if (offIcon) offIcon->SetActive(!on);
}

void RecordingIndicator::UpdateColour() {
    if (VoiceRecordingController::IsRecording) {
        if (graphic) {
            // PingPong over twice the time gives a one-second cycle: 0.25 s yields 0.5, 0.5 s
            // yields 1, 0.75 s yields 0.5 again.
            graphic->color = engine::Color::Lerp(idleColour, blinkColour, engine::Mathf::PingPong(engine::Time::time() * 2.0f, 1.0f));
        }
        // Makes the first update after recording stops restore idleColour once; later updates
        // leave the colour alone.
        idleColourSet = false;
    } else if (!idleColourSet) {
        idleColourSet = true;
        if (graphic) graphic->color = idleColour;
    }
}

}  // namespace game
