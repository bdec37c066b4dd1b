/*
 * Holds what speech drivers share: the phrase list, the grammar, the typed text and the message
 * queue. The setters store a value and call OnVocabularyChanged only when it differs from the last
 * one, while typed text and permission answers go through PostText and Post into the queue that
 * TakeMessages empties. The mutex covers that queue alone, not the other fields.
 */
#include "platform/servers/speech_server.h"

#include <algorithm>

#include "platform/core/debug.h"

namespace engine::speech {

std::string_view ToString(AuthorizationStatus status) {
    switch (status) {
        case AuthorizationStatus::Authorized: return "Authorized";
        case AuthorizationStatus::Denied: return "Denied";
        case AuthorizationStatus::NotDetermined: return "NotDetermined";
        case AuthorizationStatus::Restricted: return "Restricted";
    }
    return "NotDetermined";
}

void SpeechServer::SetVocabulary(std::vector<std::string> phrases) {
    std::sort(phrases.begin(), phrases.end());
    // unique drops neighbouring equals only, so the sort comes first; the same set in another
    // order then compares equal below.
    phrases.erase(std::unique(phrases.begin(), phrases.end()), phrases.end());
    if (phrases == vocabulary_) return;
    vocabulary_ = std::move(phrases);
    OnVocabularyChanged();
}

void SpeechServer::SetGrammar(PhraseGrammar grammar) {
    if (grammar == grammar_) return;
    grammar_ = std::move(grammar);
    OnVocabularyChanged();
}

void SpeechServer::Speak(std::string_view text) {
    if (!IsRecording()) {
        Debug::Log(std::string("speech: not recording; the phrase '").append(text).append("' is dropped"));
        return;
    }
    if (text.empty()) return;
    if (!typed_.empty()) typed_ += ' ';
    typed_ += text;
    // Sends the whole text so far: "move to", then "one", posts "move to one".
    if (reportPartials_) PostText(MessageKind::GotPartialResult, typed_);
}

void SpeechServer::Post(Message message) {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
}

std::vector<Message> SpeechServer::TakeMessages() {
    const std::lock_guard lock(mutex_);
    std::vector<Message> taken;
    taken.swap(queue_);
    return taken;
}

void SpeechServer::PostText(MessageKind kind, std::string text) {
    Message m;
    m.kind = kind;
    m.text = std::move(text);
    Post(std::move(m));
}

void SpeechServer::PostPermission(bool granted) {
    PostText(MessageKind::MicrophonePermission, granted ? "true" : "false");
}

}  // namespace engine::speech
