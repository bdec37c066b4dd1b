/*
 * Drives the text speech server through typed phrases and scripted failures, and checks which
 * messages reach the listener object and in which frame. Calls on the server change its own state
 * at once, but their messages wait for the next engine step and then arrive in the order they were
 * raised. The fixture turns each message into a string in one shared list, so a test can compare a
 * whole frame, order included. The vocabulary test at the end uses a bare server without an
 * engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/drivers/headless/text_speech_server.h"
#include "platform/servers/servers.h"
#include "platform/speech/speech_recognizer_listener.h"

namespace engine::speech {
namespace {

// A scene with the listener object; every event it raises is written down as "event:argument".
class TextSpeechTest : public ::testing::Test {
protected:
    // The handlers capture the fixture and write to its list, so they must not run after it is
    // gone. The closing step runs one frame with the listener in place before the test body
    // starts.
    TextSpeechTest() {
        auto& go = GameObject::Create(std::string(SpeechRecognizerListener::kObjectName));
        auto& l = go.AddComponent<SpeechRecognizerListener>();
        l.onAvailabilityChanged.AddListener([this](bool a) { heard.push_back(std::string("available:") + (a ? "yes" : "no")); });
        l.onPartialResults.AddListener([this](const std::string& t) { heard.push_back("partial:" + t); });
        l.onFinalResults.AddListener([this](const std::string& t) { heard.push_back("final:" + t); });
        l.onErrorDuringRecording.AddListener([this](const std::string& t) { heard.push_back("during:" + t); });
        l.onErrorOnStartRecording.AddListener([this](const std::string& t) { heard.push_back("start:" + t); });
        l.onAuthorizationStatusFetched.AddListener(
            [this](AuthorizationStatus s) { heard.push_back("status:" + std::string(ToString(s))); });
        l.onVoiceLevel.AddListener([this](const std::string& t) { heard.push_back("level:" + t); });
        l.onMicrophonePermission.AddListener([this](const std::string& t) { heard.push_back("permission:" + t); });
        engine.Step();
    }

    // Runs one frame and returns what the listener heard in it.
    std::vector<std::string> Frame() {
        // Clearing first means the result covers this frame alone; whatever was heard earlier is
        // dropped.
        heard.clear();
        engine.Step();
        return heard;
    }

    using Heard = std::vector<std::string>;
    // Must stay declared before the reference below, since members are initialised in order and
    // the current servers are looked up once the engine exists.
    Engine engine;
    // The cast is unchecked and relies on the engine's default speech server being the text one.
    TextSpeechServer& text = static_cast<TextSpeechServer&>(Servers::Current().speech());
    Heard heard;
};

TEST_F(TextSpeechTest, APhraseArrivesAsAPartialNextFrameAndAsTheFinalAfterTheStop) {
    ASSERT_TRUE(text.EngineExists());
    text.StartRecording(true);
    text.Speak("viper one move to");
    EXPECT_TRUE(heard.empty()) << "nothing reaches the game before the next frame";
    EXPECT_EQ(Frame(), Heard{"partial:viper one move to"});
    // A second phrase in the same recording adds to what was said, as a recogniser's hypothesis.
    text.Speak("one two three");
    EXPECT_EQ(Frame(), Heard{"partial:viper one move to one two three"});
    text.StopIfRecording();
    // Recording ends at once, but the final result still waits for the next frame.
    EXPECT_FALSE(text.IsRecording());
    EXPECT_EQ(Frame(), Heard{"final:viper one move to one two three"});

    // The next recording starts afresh; nothing spoken gives no final result.
    text.StartRecording(true);
    EXPECT_EQ(Frame(), Heard{});
    text.StopIfRecording();
    EXPECT_EQ(Frame(), Heard{});
}

TEST_F(TextSpeechTest, WithoutPartialResultsOnlyTheFinalArrives) {
    // The flag asks for partial results. With false the phrase is still collected, and the stop
    // delivers it as the final.
    text.StartRecording(false);
    text.Speak("viper one");
    EXPECT_EQ(Frame(), Heard{});
    text.StopIfRecording();
    EXPECT_EQ(Frame(), Heard{"final:viper one"});
}

TEST_F(TextSpeechTest, APhraseWhileNotRecordingIsDroppedWithALog) {
    // Has to exist before Speak, because the log entry is written during that call and not in the
    // next frame.
    LogCapture log;
    text.Speak("viper one");
    // Stopping without a running recording raises no message, not even an empty final.
    text.StopIfRecording();
    EXPECT_EQ(Frame(), Heard{});
    EXPECT_EQ(log.Count(LogLevel::Info, {"not recording", "viper one"}), 1);
}

TEST_F(TextSpeechTest, AccessIsAuthorisedUnlessScriptedOtherwise) {
    text.RequestAccess();
    EXPECT_EQ(Frame(), Heard{"status:Authorized"});
    // Changing the status sends nothing by itself; the next request reports it.
    text.SetAuthorizationStatus(AuthorizationStatus::Restricted);
    text.RequestAccess();
    EXPECT_EQ(Frame(), Heard{"status:Restricted"});
    EXPECT_EQ(text.accessRequests(), 2);
}

TEST_F(TextSpeechTest, ScriptedErrorsEndRecordingAndTheNextStartWorks) {
    // Applies to one start only: the recording started further down runs normally.
    text.FailNextStart("no microphone");
    text.StartRecording(true);
    EXPECT_FALSE(text.IsRecording());
    EXPECT_EQ(Frame(), Heard{"start:no microphone"});

    text.StartRecording(true);
    ASSERT_TRUE(text.IsRecording());
    text.Speak("viper");
    text.FailDuringRecording("device lost");
    EXPECT_FALSE(text.IsRecording());
    // The failure has already ended the recording, so this stop must not add a final after the
    // error.
    text.StopIfRecording();
    // The partial was already said; the failed recording has no final.
    EXPECT_EQ(Frame(), (Heard{"partial:viper", "during:device lost"}));

    text.StartRecording(true);
    text.Speak("cobra");
    text.StopIfRecording();
    // Start, phrase and stop all happened between two frames, so partial and final arrive
    // together, in that order.
    EXPECT_EQ(Frame(), (Heard{"partial:cobra", "final:cobra"}));
    // The start that failed is counted as well: one failed and two that ran.
    EXPECT_EQ(text.starts(), 3);
}

TEST_F(TextSpeechTest, AvailabilityLevelAndPermissionAreMessagesToo) {
    text.ChangeAvailability(false);
    text.ReportVoiceLevel(2.5f);
    EXPECT_TRUE(text.HasMicrophonePermission());
    // The first argument is the permission held now, the second the answer the next request will
    // get. With (false, true) the permission is therefore missing until the request grants it.
    text.SetMicrophonePermission(false, false);
    text.RequestMicrophonePermission();
    EXPECT_FALSE(text.HasMicrophonePermission());
    text.SetMicrophonePermission(false, true);
    text.RequestMicrophonePermission();
    EXPECT_TRUE(text.HasMicrophonePermission());
    // The level 2.5f arrives as the text "2.5". Both permission answers are kept, although the
    // second replaced the first before the frame ran.
    EXPECT_EQ(Frame(), (Heard{"available:no", "level:2.5", "permission:false", "permission:true"}));
}

TEST_F(TextSpeechTest, WithoutAListenerObjectMessagesAreDroppedWithOneWarning) {
    DestroyImmediate(*GameObject::Find(SpeechRecognizerListener::kObjectName));
    LogCapture log;
    // The two requests go out in separate frames, so the single warning has to hold across frames
    // and not just within one.
    text.RequestAccess();
    engine.Step();
    text.RequestAccess();
    engine.Step();
    EXPECT_EQ(log.Count(LogLevel::Warning, {"KKSpeechRecognizerListener"}), 1);
}

TEST_F(TextSpeechTest, AHandlerThatThrowsIsLoggedAndTheOtherMessagesStillArrive) {
    auto* l = SpeechRecognizerListener::Find();
    ASSERT_NE(l, nullptr);
    // Added next to the fixture's own handler, which still records the status. The throw must also
    // not stop the availability message queued behind it.
    l->onAuthorizationStatusFetched.AddListener([](AuthorizationStatus) { throw std::runtime_error("handler broke"); });
    text.RequestAccess();
    text.ChangeAvailability(true);
    // Capturing can start after the requests because handlers run during the step, so that is when
    // the error is logged.
    LogCapture log;
    EXPECT_EQ(Frame(), (Heard{"status:Authorized", "available:yes"}));
    EXPECT_EQ(log.Count(LogLevel::Error, {"handler broke"}), 1);
}

// A server that counts how often its vocabulary changed.
class CountingServer : public TextSpeechServer {
public:
    int changes = 0;

protected:
    // Counts calls of the hook, which SetVocabulary is expected to make only when the set of
    // phrases differs.
    void OnVocabularyChanged() override { ++changes; }
};

TEST(SpeechVocabulary, OnlyAnotherSetOfPhrasesCountsAsAChange) {
    CountingServer server;
    server.SetVocabulary({"move to", "viper one"});
    // The same two phrases in another order and with a duplicate are the same set, so the count
    // stays at 1. The list reads back sorted and without the duplicate.
    server.SetVocabulary({"viper one", "move to", "viper one"});
    EXPECT_EQ(server.changes, 1);
    EXPECT_EQ(server.vocabulary(), (std::vector<std::string>{"move to", "viper one"}));
    // Taking a phrase away is a change too, even though nothing new was added.
    server.SetVocabulary({"viper one"});
    EXPECT_EQ(server.changes, 2);
}

}  // namespace
}  // namespace engine::speech
