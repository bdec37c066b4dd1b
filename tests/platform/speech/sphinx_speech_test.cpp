#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/drivers/sphinx/sphinx_speech_server.h"
#include "platform/servers/servers.h"
#include "platform/speech/speech_recognizer_listener.h"
#include "tests/support/spoken_wav.h"
#include "tests/support/temp_dir.h"

namespace engine::speech {
namespace {

TEST(SpeechGrammar, KeepsSpeakablePhrasesOfKnownWordsOnceInLowerCase) {
    const std::set<std::string> dictionary = {"alpha", "one", "move", "to", "square", "over", "sierra", "four"};
    const Grammar g = BuildGrammar({"Alpha One-One", "move to square", "Over.", "over", "1", "sierra 4", "ruch do",
                                    "", "  move   to  square "},
                                   [&](std::string_view w) { return dictionary.count(std::string(w)) > 0; });
    EXPECT_EQ(g.phrases, (std::vector<std::string>{"alpha one one", "move to square", "over"}));
    EXPECT_EQ(g.leftOut, (std::vector<std::string>{"1", "ruch do", "sierra 4"}));
    EXPECT_NE(g.jsgf.find("<phrase>+"), std::string::npos);
    EXPECT_NE(g.jsgf.find("alpha one one\n    | move to square\n    | over;"), std::string::npos) << g.jsgf;

    EXPECT_TRUE(BuildGrammar({"7", "ruch"}, [](std::string_view) { return false; }).jsgf.empty());
}

// The running hypothesis of one recording, step by step: its last word goes out only once another
// follows or it has stood for the settling time (10 samples here); nothing is sent twice.
TEST(SpeechPartialResults, HoldBackTheLastWordUntilItSettles) {
    struct Step {
        const char* hypothesis;
        std::size_t heard;
        const char* sent;
    };
    const Step steps[] = {
        {"alpha", 5, ""},                      // one word, not settled: nothing
        {"alpha one", 8, "alpha"},             // a word follows it
        {"alpha one", 17, ""},                 // "one" has stood 9 samples
        {"alpha one", 18, "alpha one"},        // and now 10
        {"alpha one", 30, ""},                 // sent already
        {"alpha one slow", 31, ""},            // a guess after the phrase: held back
        {"alpha one over", 33, ""},            // another guess, its time counts afresh
        {"alpha one over", 42, ""},
        {"alpha one over", 43, "alpha one over"},
        {"alpha", 44, ""},                     // a shorter hypothesis: its one word is unsettled
        {"alpha", 54, "alpha"},
    };
    PartialResults partials(10);
    for (const Step& s : steps) EXPECT_EQ(partials.Next(s.hypothesis, s.heard), s.sent) << s.hypothesis << " at " << s.heard;
    partials.Reset();
    EXPECT_EQ(partials.Next("alpha one", 0), "alpha");
}

// The demo's kind of vocabulary, and a listener object that writes down what it hears.
class SphinxSpeechTest : public ::testing::Test {
protected:
    SphinxSpeechTest() {
        auto& l = GameObject::Create(std::string(SpeechRecognizerListener::kObjectName)).AddComponent<SpeechRecognizerListener>();
        l.onPartialResults.AddListener([this](const std::string& t) { partials.push_back(t); });
        l.onFinalResults.AddListener([this](const std::string& t) { finals.push_back(t); });
        l.onErrorOnStartRecording.AddListener([this](const std::string& t) { errors.push_back(t); });
        l.onErrorDuringRecording.AddListener([this](const std::string& t) { errors.push_back(t); });
        l.onVoiceLevel.AddListener([this](const std::string& t) { levels.push_back(std::stof(t)); });
    }

    SphinxSpeechServer& Install(SphinxConfig config) {
        auto server = std::make_unique<SphinxSpeechServer>(std::move(config));
        SphinxSpeechServer& s = *server;
        Servers::Current().SetSpeech(std::move(server));
        s.SetVocabulary(kVocabulary);
        return s;
    }

    std::string Wav(const std::string& text) {
        const std::string path = (dir.path() / ("phrase" + std::to_string(++wavs) + ".wav")).string();
        EXPECT_TRUE(testing_support::SpeakToWav(text, "en-us+klatt", 150, path)) << "espeak-ng cannot speak";
        return path;
    }

    // Records for the given game seconds, then stops and runs the frame that delivers the final.
    void RecordFor(SpeechServer& s, float seconds) {
        s.StartRecording(true);
        engine.StepSeconds(seconds);
        s.StopIfRecording();
        engine.Step();
    }

    const std::vector<std::string> kVocabulary = {"alpha one one", "tango two", "move to square", "stop", "north",
                                                  "zero", "one", "two", "three", "four", "five", "six", "seven",
                                                  "eight", "nine", "over", "1", "2"};
    testing_support::TempDir dir;
    int wavs = 0;
    Engine engine;
    std::vector<std::string> partials, finals, errors;
    std::vector<float> levels;
};

TEST_F(SphinxSpeechTest, AWavFileIsHeardAtFramePaceAsPartialsThenTheFinalPhrase) {
    const std::string phrase = "alpha one one move to square one two three four five six over";
    SphinxConfig config;
    config.wavFile = Wav(phrase);
    SphinxSpeechServer& s = Install(config);
    RecordFor(s, 6.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(finals, std::vector<std::string>{phrase});
    // The hypothesis grows while the audio plays in; each partial is a new one.
    ASSERT_GE(partials.size(), 3u);
    EXPECT_EQ(partials.front().substr(0, 5), "alpha");
    for (std::size_t i = 1; i < partials.size(); ++i) EXPECT_NE(partials[i], partials[i - 1]);
    // The digits were typed stand-ins and stay out of what it listens for.
    EXPECT_EQ(s.grammar().leftOut, (std::vector<std::string>{"1", "2"}));
    // Speech is louder than the pauses around it, on the 0 to 10 scale.
    ASSERT_FALSE(levels.empty());
    EXPECT_GT(*std::max_element(levels.begin(), levels.end()), 5.0f);
    EXPECT_GE(*std::min_element(levels.begin(), levels.end()), 0.0f);

    // The file played once: the next recording hears nothing, and a typed phrase is its final.
    finals.clear();
    s.StartRecording(true);
    engine.StepSeconds(1.0f);
    s.Speak("tango two stop");
    s.StopIfRecording();
    engine.Step();
    EXPECT_EQ(finals, std::vector<std::string>{"tango two stop"});
}

TEST_F(SphinxSpeechTest, AudioIsReadOnlyWhileRecording) {
    SphinxConfig config;
    config.wavFile = Wav("tango two stop over");
    SphinxSpeechServer& s = Install(config);
    // Frames before the first recording do not wind the file on.
    engine.StepSeconds(5.0f);
    RecordFor(s, 4.0f);
    EXPECT_EQ(finals, std::vector<std::string>{"tango two stop over"});
}

TEST_F(SphinxSpeechTest, ANewVocabularyIsHeardFromTheNextStart) {
    SphinxConfig config;
    config.wavFile = Wav("tango two stop over");
    SphinxSpeechServer& s = Install(config);
    s.StartRecording(true);
    s.SetVocabulary({"tango two", "north", "over"});
    EXPECT_EQ(s.grammar().phrases.size(), 16u) << "the running recording keeps its grammar";
    engine.StepSeconds(4.0f);
    s.StopIfRecording();
    engine.Step();
    EXPECT_EQ(finals, std::vector<std::string>{"tango two stop over"});

    s.StartRecording(true);
    EXPECT_EQ(s.grammar().phrases, (std::vector<std::string>{"north", "over", "tango two"}));
    s.StopIfRecording();
}

TEST_F(SphinxSpeechTest, FailuresToStartAreMessagesAndTheGameGoesOn) {
    struct Case {
        const char* what;
        SphinxConfig config;
        std::vector<std::string> vocabulary;
        const char* expected;
    };
    SphinxConfig noModel;
    noModel.model = (dir.path() / "missing").string();
    SphinxConfig badWav;
    badWav.wavFile = dir.Write("bad.wav", "RIFF but not a wave file");
    SphinxConfig wav;
    wav.wavFile = Wav("over");
    const Case cases[] = {
        {"no model", noModel, kVocabulary, "model"},
        {"unreadable WAV", badWav, kVocabulary, "bad.wav"},
        {"nothing it can hear", wav, {"1", "qxzv"}, "vocabulary"},
        {"no vocabulary", wav, {}, "vocabulary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        SphinxSpeechServer& s = Install(c.config);
        s.SetVocabulary(c.vocabulary);
        s.StartRecording(true);
        EXPECT_FALSE(s.IsRecording());
        engine.Step();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

TEST_F(SphinxSpeechTest, NoMicrophoneFailsTheStart) {
    // An audio driver that does not exist stands for a machine without a capture device.
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SphinxSpeechServer& s = Install({});
    s.StartRecording(true);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(s.IsRecording());
    engine.Step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("microphone"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine::speech
