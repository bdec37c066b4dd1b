/*
 * Turns scripted calls into the messages a recogniser posts, with recording_ deciding which calls
 * count: a start needs it false, a stop or a failure needs it true.
 */
#include "platform/drivers/headless/text_speech_server.h"

#include <fmt/format.h>

namespace engine::speech {

void TextSpeechServer::RequestAccess() {
    ++accessRequests_;
    Message m;
    m.kind = MessageKind::AuthorizationStatusFetched;
    m.status = status_;
    Post(std::move(m));
}

void TextSpeechServer::StartRecording(bool reportPartialResults) {
    // A repeated start returns before the count, so starts() stays put and a scripted failure
    // keeps waiting.
    if (recording_) return;
    ++starts_;
    if (startError_) {
        PostText(MessageKind::FailedToStartRecording, *startError_);
        startError_.reset();
        return;
    }
    recording_ = true;
    SetReportPartials(reportPartialResults);
    ClearTypedText();
}

void TextSpeechServer::StopIfRecording() {
    if (!recording_) return;
    // Cleared before posting, so IsRecording() is already false when the final result goes out.
    recording_ = false;
    if (!typedText().empty()) PostText(MessageKind::GotFinalResult, typedText());
    ClearTypedText();
}

void TextSpeechServer::FailDuringRecording(std::string error) {
    if (!recording_) return;
    recording_ = false;
    ClearTypedText();
    PostText(MessageKind::FailedDuringRecording, std::move(error));
}

void TextSpeechServer::ChangeAvailability(bool available) {
    Message m;
    m.kind = MessageKind::AvailabilityDidChange;
    m.available = available;
    Post(std::move(m));
}

void TextSpeechServer::ReportVoiceLevel(float level) {
    // The level travels as text: 0.5 is posted as "0.5".
    PostText(MessageKind::VoiceLevel, fmt::format("{}", level));
}

void TextSpeechServer::SetMicrophonePermission(bool granted, bool grantedOnRequest) {
    microphoneGranted_ = granted;
    grantedOnRequest_ = grantedOnRequest;
}

void TextSpeechServer::RequestMicrophonePermission() {
    ++permissionRequests_;
    // A request can only add the permission: after SetMicrophonePermission(false, true) the first
    // request turns it on.
    if (grantedOnRequest_) microphoneGranted_ = true;
    PostPermission(grantedOnRequest_);
}

}  // namespace engine::speech
