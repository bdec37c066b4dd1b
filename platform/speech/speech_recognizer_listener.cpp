/*
 * Turns each recogniser message into an event on the scene's listener, and finds that listener by
 * its object's name. The message's kind picks both the event and the one field handed on:
 * available, status or, for the other kinds, text.
 */
#include "platform/speech/speech_recognizer_listener.h"

#include "platform/core/game_object.h"

namespace engine::speech {

void SpeechRecognizerListener::Receive(const Message& message) {
    switch (message.kind) {
        case MessageKind::AvailabilityDidChange: onAvailabilityChanged.Invoke(message.available); break;
        case MessageKind::GotPartialResult: onPartialResults.Invoke(message.text); break;
        case MessageKind::GotFinalResult: onFinalResults.Invoke(message.text); break;
        case MessageKind::FailedDuringRecording: onErrorDuringRecording.Invoke(message.text); break;
        case MessageKind::FailedToStartRecording: onErrorOnStartRecording.Invoke(message.text); break;
        case MessageKind::AuthorizationStatusFetched: onAuthorizationStatusFetched.Invoke(message.status); break;
        case MessageKind::VoiceLevel: onVoiceLevel.Invoke(message.text); break;
        case MessageKind::MicrophonePermission: onMicrophonePermission.Invoke(message.text); break;
    }
}

SpeechRecognizerListener* SpeechRecognizerListener::Find() {
    GameObject* go = GameObject::Find(kObjectName);
    // Null both when no object has the name and when the object found lacks the component, so one
    // check covers both.
    return go ? go->GetComponent<SpeechRecognizerListener>() : nullptr;
}

}  // namespace engine::speech
