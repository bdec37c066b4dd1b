// One group of RegisterCommsTypes(); the groups are listed in register_types_groups.h.
#include "comms/register_types_groups.h"

#include <string>

#include "comms/messages/line_container.h"
#include "comms/panel/phrase_builder.h"
#include "comms/voice/recording_indicator.h"
#include "comms/voice/signal_waveform_display.h"
#include "comms/voice/voice_command_interpreter.h"
#include "comms/voice/voice_recording_controller.h"
#include "platform/core/type_registry.h"

namespace game {

// The last of the numbered groups; when it returns, RegisterCommsTypes() goes on to the order
// handlers.
void RegisterCommsTypes7() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<WordItem>("WordItem");
    // Only these two methods are given hook names; the rest of the interpreter's interface stays
    // reachable from C++ alone.
    r.RegisterComponent<VoiceCommandInterpreter>("VoiceCommandInterpreter")
        .Hook("RebuildTables", &VoiceCommandInterpreter::RebuildTables)
        .Hook("CheckAvailability", &VoiceCommandInterpreter::CheckAvailability);
    // Five hooks in one chain, all on the recording controller. Its static IsRecording, which
    // RecordingIndicator reads directly, needs no hook.
    r.RegisterComponent<VoiceRecordingController>("VoiceRecordingController")
        .Hook("ToggleRecording", &VoiceRecordingController::ToggleRecording)
        .Hook("SetRecordingState", &VoiceRecordingController::SetRecordingState)
        .Hook("OnPermissionResult", &VoiceRecordingController::OnPermissionResult)
        .Hook("SetVoiceLevel", &VoiceRecordingController::SetVoiceLevel)
        .Hook("CheckMicrophonePermission", &VoiceRecordingController::CheckMicrophonePermission);
    // RefreshIcons is also called from the indicator's own Update when the setting has changed, so
    // the hook is an additional way to force the icons up to date, not the only one.
    r.RegisterComponent<RecordingIndicator>("RecordingIndicator").Hook("RefreshIcons", &RecordingIndicator::RefreshIcons);
    r.RegisterComponent<SignalWaveformDisplay>("SignalWaveformDisplay");
}

}  // namespace game
