// The text speech driver: the headless recogniser, where typed phrases (Speak) stand in for
// speech. It reports an engine, answers RequestAccess with Authorized, and a phrase spoken while
// recording arrives as a partial result and becomes the final result when recording stops
// (nothing spoken: no final). Every engine starts with it. Tests script the rest: another
// access answer, no engine, a failing start, an error during recording, availability changes,
// a voice level, a refused microphone.
//
//     auto& text = static_cast<engine::speech::TextSpeechServer&>(engine::Servers::Current().speech());
//     text.SetAuthorizationStatus(engine::speech::AuthorizationStatus::Denied);
//     text.FailNextStart("no microphone");
#pragma once

#include <optional>
#include <string>

#include "platform/servers/speech_server.h"

namespace engine::speech {

class TextSpeechServer : public SpeechServer {
public:
    bool EngineExists() const override { return engineExists_; }
    void RequestAccess() override;
    void StartRecording(bool reportPartialResults) override;
    void StopIfRecording() override;
    bool IsRecording() const override { return recording_; }
    bool HasMicrophonePermission() const override { return microphoneGranted_; }
    // Answers with what SetMicrophonePermission said a request gives, and grants it if so.
    void RequestMicrophonePermission() override;

    // Scripting (tests).
    void SetEngineExists(bool exists) { engineExists_ = exists; }
    // The answer the next access requests get.
    void SetAuthorizationStatus(AuthorizationStatus status) { status_ = status; }
    // The next start fails with this text (once).
    void FailNextStart(std::string error) { startError_ = std::move(error); }
    // While recording: ends recording with FailedDuringRecording (no final result).
    void FailDuringRecording(std::string error);
    // Raises AvailabilityDidChange.
    void ChangeAvailability(bool available);
    // Reports a voice level (0 to 10) as the recogniser does while recording.
    void ReportVoiceLevel(float level);
    // Whether the microphone permission is granted now, and whether a request grants it.
    void SetMicrophonePermission(bool granted, bool grantedOnRequest);

    // What the game asked for.
    int accessRequests() const { return accessRequests_; }
    int starts() const { return starts_; }
    int permissionRequests() const { return permissionRequests_; }

private:
    bool engineExists_ = true;
    AuthorizationStatus status_ = AuthorizationStatus::Authorized;
    std::optional<std::string> startError_;
    bool recording_ = false;
    bool microphoneGranted_ = true;
    bool grantedOnRequest_ = true;
    int accessRequests_ = 0;
    int starts_ = 0;
    int permissionRequests_ = 0;
};

}  // namespace engine::speech
