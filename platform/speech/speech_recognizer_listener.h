// SpeechRecognizerListener: the scene object's component through which the recogniser's
// messages reach the game. The scene holds one active object named kObjectName with this
// component; at the start of each frame the frame driver hands it the messages the speech
// server queued since the last frame (see platform/servers/speech_server.h), and it raises one
// event per message. The game subscribes its handlers from code; scenes can bind the events'
// persistent calls as well (the voice level and permission answer go to entries by name).
//
//     auto* go = engine::GameObject::Find(engine::speech::SpeechRecognizerListener::kObjectName);
//     auto* listener = go ? go->GetComponent<engine::speech::SpeechRecognizerListener>() : nullptr;
//     if (listener) listener->onFinalResults.AddListener([](const std::string& text) { ... });
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/servers/speech_server.h"

namespace engine::speech {

class SpeechRecognizerListener : public Behaviour {
public:
    // The name of the object the recogniser's messages go to.
    static constexpr std::string_view kObjectName = "KKSpeechRecognizerListener";

    Event<bool> onAvailabilityChanged;
    Event<std::string> onPartialResults;
    Event<std::string> onFinalResults;
    Event<std::string> onErrorDuringRecording;
    Event<std::string> onErrorOnStartRecording;
    Event<AuthorizationStatus> onAuthorizationStatusFetched;
    // The voice level while recording (a number 0 to 10 as invariant text), and the answer to a
    // microphone permission request ("true" or "false").
    Event<std::string> onVoiceLevel;
    Event<std::string> onMicrophonePermission;

    template <class V>
    void Fields(V& v) {
        v("onAvailabilityChanged", onAvailabilityChanged);
        v("onPartialResults", onPartialResults);
        v("onFinalResults", onFinalResults);
        v("onErrorDuringRecording", onErrorDuringRecording);
        v("onErrorOnStartRecording", onErrorOnStartRecording);
        v("onVoiceLevel", onVoiceLevel);
        v("onMicrophonePermission", onMicrophonePermission);
    }

    // Raises the event of one message.
    void Receive(const Message& message);

    // The listener of the loaded scenes: the component on the active object named kObjectName,
    // or null.
    static SpeechRecognizerListener* Find();
};

}  // namespace engine::speech
