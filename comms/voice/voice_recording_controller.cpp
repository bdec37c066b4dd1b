/*
 * Turns recogniser events, permission answers and calls by name into two settings, one recording
 * flag and calls on the interpreter. Setup comes first, because it attaches the handlers through
 * which results and errors arrive. A recording then runs from StartRecording to StopRecording,
 * with Update counting the silence in between. Handlers that withdraw recognition switch both
 * settings off, while those that grant it switch on only the availability setting, so the voice
 * mode never comes on from here.
 */
#include "comms/voice/voice_recording_controller.h"

#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/io/culture.h"
#include "platform/io/text.h"
#include "platform/servers/servers.h"
#include "platform/servers/speech_server.h"
#include "platform/speech/speech_recognizer_listener.h"

namespace game {
namespace {

engine::speech::SpeechServer& Speech() { return engine::Servers::Current().speech(); }

// A setting that is not assigned is skipped, so the handlers work without either one.
void SetOff(const std::shared_ptr<ConfigEntity>& setting) {
    if (setting) setting->SetBool(false);
}

void SetOn(const std::shared_ptr<ConfigEntity>& setting) {
    if (setting) setting->SetBool(true);
}

}  // namespace

void VoiceRecordingController::Start() {
    Initialise();
    // Written on every Start, so a limit assigned earlier is replaced by 2 seconds.
    silenceLimit = 2.0f;
}

void VoiceRecordingController::Update() {
    if (IsRecording) TickSilence(engine::Time::deltaTime());
}

void VoiceRecordingController::Initialise() {
    // A second pass would attach every handler again, and each phrase would then reach the
    // interpreter twice.
    if (initialised) {
        engine::Debug::Log("Voice recording: already set up");
        return;
    }
    SetUpRecogniser();
}

void VoiceRecordingController::SetUpRecogniser() {
    if (!Speech().EngineExists()) {
        engine::Debug::Log("Voice recording: no speech engine on this device; voice commands are off");
        SetOff(availabilitySetting);
        SetOff(voiceModeSetting);
        // A device without an engine counts as set up, so later calls stop at the check in
        // Initialise.
        initialised = true;
        return;
    }
    auto* listener = engine::speech::SpeechRecognizerListener::Find();
    if (!listener) {
        engine::Debug::LogError(std::string("Voice recording: the scene has no speech listener object '") +
                                std::string(engine::speech::SpeechRecognizerListener::kObjectName) + "'");
        // The flag stays false here, so Initialise can be called again once the listener object
        // exists.
        return;
    }
    // The handlers reach the controller through a handle: the listener may outlive it.
    const engine::Ref<VoiceRecordingController> self(this);
    listener->onAuthorizationStatusFetched.AddListener([self](engine::speech::AuthorizationStatus status) {
        if (self) self->OnAuthorizationStatus(status);
    });
    listener->onAvailabilityChanged.AddListener([self](bool available) {
        if (self) self->OnAvailabilityChanged(available);
    });
    // One handler serves both error events; each registration gets its own copy of the handle.
    const auto onError = [self](const std::string& text) {
        if (self) self->OnRecordingError(text);
    };
    listener->onErrorDuringRecording.AddListener(onError);
    listener->onErrorOnStartRecording.AddListener(onError);
    listener->onFinalResults.AddListener([self](const std::string& text) {
        if (self) self->OnFinalResult(text);
    });
    listener->onPartialResults.AddListener([self](const std::string& text) {
        if (self) self->OnPartialResult(text);
    });
    // Access is requested only after the handlers are attached, so even an immediate answer finds
    // OnAuthorizationStatus listening.
    Speech().RequestAccess();
    initialised = true;
}

void VoiceRecordingController::ToggleRecording() {
    if (IsRecording) StopRecording();
    else StartRecordingIfEnabled();
}

void VoiceRecordingController::StartRecordingIfEnabled() {
    // A missing setting counts as voice mode off.
    if (voiceModeSetting && voiceModeSetting->GetBool()) StartRecording();
}

void VoiceRecordingController::StartRecording() {
    Speech().StartRecording(true);
    IsRecording = true;
    // OnRecordingError leaves the timer as it was, so a new recording has to clear the old count
    // itself.
    silenceTimer = 0.0f;
}

void VoiceRecordingController::StopRecording() {
    Speech().StopIfRecording();
    IsRecording = false;
    silenceTimer = 0.0f;
}

void VoiceRecordingController::TickSilence(float seconds) {
    if (!IsRecording) return;
    silenceTimer += seconds;
    // The limit itself still passes: with ticks of 0.5 s the fourth brings the timer to 2.0 and
    // recording goes on, and the fifth brings it to 2.5 and stops it.
    if (silenceTimer > silenceLimit) {
        silenceTimer = 0.0f;
        StopRecording();
    }
}

void VoiceRecordingController::OnAuthorizationStatus(engine::speech::AuthorizationStatus status) {
    if (status == engine::speech::AuthorizationStatus::Authorized) {
        SetOn(availabilitySetting);
        engine::Debug::Log("Voice recording: speech recognition authorised");
        return;
    }
    SetOff(availabilitySetting);
    SetOff(voiceModeSetting);
    engine::Debug::Log("Voice recording: speech recognition not authorised: " +
                       std::string(engine::speech::ToString(status)));
}

void VoiceRecordingController::OnAvailabilityChanged(bool available) {
    if (available) {
        SetOn(availabilitySetting);
    } else {
        SetOff(availabilitySetting);
        SetOff(voiceModeSetting);
    }
}

// Clearing the flag ends the silence count in Update and makes the next ToggleRecording start a
// recording instead of stopping one.
void VoiceRecordingController::OnRecordingError(const std::string& text) {
    engine::Debug::Log("Voice recording: the recogniser failed: " + text);
    IsRecording = false;
}

void VoiceRecordingController::OnPartialResult(const std::string& text) {
    engine::Debug::Log("Voice recording, heard so far: " + text);
    if (interpreter) interpreter->OnPartialPhrase(text);
    // Every partial result grants a full new limit: one that arrives at 1.5 s of silence allows 2
    // more seconds. This happens with or without an interpreter.
    silenceTimer = 0.0f;
}

// Leaves the flag and the timer alone, so a final result does not itself end the recording state.
void VoiceRecordingController::OnFinalResult(const std::string& text) {
    engine::Debug::Log("Voice recording, heard: " + text);
    if (interpreter) interpreter->OnFinalPhrase(text);
}

void VoiceRecordingController::OnPermissionResult(const std::string& text) {
    // The match is exact, so "False" or an empty text changes neither setting, whereas
    // SetRecordingState lowers the case first.
    if (text == "false") {
        engine::Debug::Log("Voice recording: the microphone permission was refused");
        SetOff(availabilitySetting);
        SetOff(voiceModeSetting);
    } else if (text == "true") {
        SetOn(availabilitySetting);
    }
}

void VoiceRecordingController::SetRecordingState(const std::string& text) {
    engine::Debug::Log("Voice recording: recording state " + text);
    const std::string lower = engine::Text::ToLower(text);
    if (lower == "true") {
        // Only the flag follows the text; the recogniser is neither started nor stopped from here.
        IsRecording = true;
    } else if (lower == "false") {
        IsRecording = false;
    } else {
        engine::Debug::LogError("Voice recording: the recording state '" + text + "' is neither true nor false");
    }
}

void VoiceRecordingController::SetVoiceLevel(const std::string& text) {
    const std::optional<float> level = engine::Culture::Current().ParseFloat(text);
    if (!level) {
        engine::Debug::LogError("Voice recording: the voice level '" + text + "' is not a number");
        return;
    }
    if (interpreter) interpreter->SetVoiceLevel(*level);
}

void VoiceRecordingController::CheckMicrophonePermission() {
    // The voice mode is tested first, so a player who has it off is never asked for the
    // microphone.
    if (voiceModeSetting && voiceModeSetting->GetBool() && !Speech().HasMicrophonePermission()) {
        Speech().RequestMicrophonePermission();
    }
}

}  // namespace game
