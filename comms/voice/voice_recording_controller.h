// VoiceRecordingController: the mission scene's link to the speech recogniser. It sets the
// recogniser up once (its listener object's events to the handlers below, then a request for
// access), keeps the availability and voice-mode settings in step with what the device allows,
// records while the player holds a phrase -- from the record control until 2.0 s of game time
// pass without a new partial result -- and hands every partial and final result to the
// voice-command interpreter.
//
//     controller.ToggleRecording();   // the record control: starts (voice mode on) or stops
//
// IsRecording is global: the interpreter's voice level and the recording indicator read it.
#pragma once

#include <memory>
#include <string>

#include "comms/voice/voice_command_interpreter.h"
#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/servers/speech_server.h"

namespace game {

class VoiceRecordingController : public engine::Behaviour {
public:
    // From the start of a recording until it is stopped or fails.
    static inline engine::EngineStatic<bool> IsRecording = false;

    // Bool settings: voice commands switched on by the player (recording starts only then);
    // recognition available and authorised.
    std::shared_ptr<ConfigEntity> voiceModeSetting;
    std::shared_ptr<ConfigEntity> availabilitySetting;
    engine::Ref<VoiceCommandInterpreter> interpreter;
    bool initialised = false;
    // Game seconds since the recording started or since its last partial result.
    float silenceTimer = 0.0f;
    float silenceLimit = 2.0f;

    template <class V>
    void Fields(V& v) {
        v("voiceModeSetting", voiceModeSetting);
        v("availabilitySetting", availabilitySetting);
        v("interpreter", interpreter);
    }

    // Once per scene (a second call only logs): SetUpRecogniser.
    void Initialise();
    // With a speech engine on the device: the listener object's events to the handlers and a
    // request for access; a scene without the listener object stops here with an error and
    // stays uninitialised. Without an engine both settings go off.
    void SetUpRecogniser();

    // The record control: stops a running recording, else StartRecordingIfEnabled.
    void ToggleRecording();
    // StartRecording while the voice mode is on; nothing otherwise.
    void StartRecordingIfEnabled();
    // The recogniser starts with partial results; IsRecording; the silence timer from 0.
    void StartRecording();
    // The recogniser stops (its final result follows); IsRecording off; the timer at 0.
    void StopRecording();
    // Every frame while recording: the silence timer grows by the frame's game time, and once
    // it exceeds the limit the recording stops.
    void TickSilence(float seconds);

    // Listener handlers.
    // Authorised: recognition available; any other answer: both settings off.
    void OnAuthorizationStatus(engine::speech::AuthorizationStatus status);
    // Available: recognition on; not: both settings off.
    void OnAvailabilityChanged(bool available);
    // Either error (starting or during recording) ends the recording.
    void OnRecordingError(const std::string& text);
    // To the interpreter; a partial result also resets the silence timer.
    void OnPartialResult(const std::string& text);
    void OnFinalResult(const std::string& text);

    // Entries by name for a platform bridge or the scene.
    // "false": both settings off; "true": recognition available; any other text nothing.
    void OnPermissionResult(const std::string& text);
    // IsRecording from "true" or "false" (any case); another text leaves it and logs an error.
    void SetRecordingState(const std::string& text);
    // The level as a number of the current culture to the interpreter; a text that is no
    // number leaves it and logs an error.
    void SetVoiceLevel(const std::string& text);
    // With the voice mode on and the microphone permission not granted: asks for it.
    void CheckMicrophonePermission();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
