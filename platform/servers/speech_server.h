// SpeechServer: the device's speech recogniser, as the voice controls use it. The game asks
// whether an engine exists, requests access, starts recording (with partial results) and stops
// it, hands over the phrases it can act on, and asks for the microphone permission. Everything
// the recogniser says back is a message: the server queues it (from any thread) and the frame
// driver hands the queue to the scene's listener object at the start of the next frame (see
// platform/speech/speech_recognizer_listener.h), so game code only ever hears from the
// recogniser on the main thread, before Start and Update.
//
//     engine::speech::SpeechServer& speech = engine::Servers::Current().speech();
//     if (speech.EngineExists()) speech.RequestAccess();       // AuthorizationStatusFetched next frame
//     speech.SetVocabulary({"viper one", "move to", "one", "two"});
//     speech.StartRecording(true);  ...  speech.StopIfRecording();  // GotFinalResult next frame
//
// Two drivers: the text driver (platform/drivers/headless/text_speech_server.h), the default,
// where typed phrases stand in for speech, and the offline recogniser
// (platform/drivers/sphinx/sphinx_speech_server.h) over the microphone or a WAV file. Both
// take typed phrases through Speak, so a terminal can talk to the game on either.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::speech {

// The answer to RequestAccess.
enum class AuthorizationStatus { Authorized, Denied, NotDetermined, Restricted };
// "Authorized", "Denied", "NotDetermined", "Restricted".
std::string_view ToString(AuthorizationStatus status);

// The recogniser's messages: the six of the listener, then two a platform bridge sends to the
// scene by name (the voice level, the answer to a microphone permission request).
enum class MessageKind {
    AvailabilityDidChange,       // available
    GotPartialResult,            // text
    GotFinalResult,              // text
    FailedDuringRecording,       // text
    FailedToStartRecording,      // text
    AuthorizationStatusFetched,  // status
    VoiceLevel,                  // text: the level, 0 (silence) to 10 (full scale), invariant culture
    MicrophonePermission,        // text: "true" or "false"
};

// The shape of the orders the game acts on, for a recogniser that listens for whole orders: a
// callsign, an order (by its name, or by a keyword slot's word alone when its name is empty),
// the order's slots in order, then a trigger phrase. Filler words may come before an order
// name and between its words ("report position", "move to grid square"). Texts in any case.
struct PhraseGrammar {
    struct Slot {
        enum class Kind {
            Words,   // one of words
            Square,  // three digits of a column in firstColumn..lastColumn, three of a row
            Point,   // a map point: one digit, after one of words (its kind) or alone
        };
        Kind kind = Kind::Words;
        std::vector<std::string> words;
        int firstColumn = 0;
        int lastColumn = 999;
        int firstRow = 0;
        int lastRow = 999;
        // May be left out (the unit has a value of its own).
        bool optional = false;
        friend bool operator==(const Slot&, const Slot&) = default;
    };
    struct Order {
        std::string name;
        std::vector<Slot> slots;
        friend bool operator==(const Order&, const Order&) = default;
    };
    std::vector<std::string> callsigns;
    std::vector<Order> orders;
    std::vector<std::string> fillers;
    std::vector<std::string> triggers;
    // The spoken word of each digit 0 to 9 (empty: that digit cannot be said).
    std::vector<std::string> digits;

    bool empty() const { return callsigns.empty() || orders.empty() || triggers.empty(); }
    friend bool operator==(const PhraseGrammar&, const PhraseGrammar&) = default;
};

struct Message {
    MessageKind kind = MessageKind::GotFinalResult;
    std::string text;
    bool available = false;
    AuthorizationStatus status = AuthorizationStatus::NotDetermined;
};

class SpeechServer {
public:
    virtual ~SpeechServer() = default;

    // Whether this device has a speech engine at all (asked once at set-up).
    virtual bool EngineExists() const = 0;
    // Asks for access; the answer arrives as AuthorizationStatusFetched.
    virtual void RequestAccess() = 0;
    // Starts recording: partial results (when asked for) while the player speaks, and one final
    // result after StopIfRecording. A failure arrives as FailedToStartRecording and leaves the
    // server not recording. Starting while recording does nothing.
    virtual void StartRecording(bool reportPartialResults) = 0;
    // Ends recording when it runs; the final result follows (none when nothing was heard).
    virtual void StopIfRecording() = 0;
    virtual bool IsRecording() const = 0;

    // The microphone permission: whether it is granted, and a request for it (the answer arrives
    // as a MicrophonePermission message). A desktop has no such permission: granted, and a
    // request answers "true".
    virtual bool HasMicrophonePermission() const { return true; }
    virtual void RequestMicrophonePermission() { PostPermission(true); }

    // The phrases the game can act on (names, words, number words, trigger phrases), any case.
    // A recogniser with a grammar listens for these only, rebuilding it when the list changes (a
    // change during recording takes effect at the next start). Order and duplicates do not matter.
    void SetVocabulary(std::vector<std::string> phrases);
    const std::vector<std::string>& vocabulary() const { return vocabulary_; }
    // The orders the game acts on, beside the vocabulary (which stays the way for everything
    // else: dialogue answers, words outside an order). Takes effect as SetVocabulary does.
    void SetGrammar(PhraseGrammar grammar);
    const PhraseGrammar& phraseGrammar() const { return grammar_; }

    // A typed phrase as if the player said it: while recording it is added to what was said so
    // far (a blank between), and the whole is sent as a partial result and becomes the final
    // result at the stop; while not recording it is dropped with an info log.
    void Speak(std::string_view text);

    // Runs a no-argument method of the recogniser on the platform's UI thread, on platforms whose
    // recogniser must be driven from there. This one has none: it does nothing.
    void CallOnUiThread(std::string_view /*method*/) {}

    // Queues a message for the listener (any thread).
    void Post(Message message);
    // The messages queued so far, oldest first, and an empty queue (the frame driver).
    std::vector<Message> TakeMessages();
    // Moves the server on by a frame of seconds (the frame driver, after taking the messages):
    // the offline recogniser reads its audio here.
    virtual void Advance(float /*seconds*/) {}

protected:
    // The vocabulary changed (SetVocabulary with another set of phrases).
    virtual void OnVocabularyChanged() {}
    // The typed text of this recording so far; empty for none.
    const std::string& typedText() const { return typed_; }
    void ClearTypedText() { typed_.clear(); }
    // Whether partial results were asked for by the running recording.
    bool reportPartials() const { return reportPartials_; }
    void SetReportPartials(bool on) { reportPartials_ = on; }

    void PostText(MessageKind kind, std::string text);
    void PostPermission(bool granted);

private:
    std::vector<std::string> vocabulary_;
    PhraseGrammar grammar_;
    std::string typed_;
    bool reportPartials_ = true;
    std::mutex mutex_;
    std::vector<Message> queue_;
};

}  // namespace engine::speech
