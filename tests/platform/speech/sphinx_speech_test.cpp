#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// Whole orders from a small vocabulary: the callsign, the order (by name, fillers allowed, or by
// its keyword word), its slots in order and the trigger; squares only on a map of columns and
// rows 101 to 118; dialogue answers on the free path, which holds no word of an order.
TEST(SpeechGrammar, HearsWholeOrdersOnTheMapAndDialogueAnswers) {
    using Slot = PhraseGrammar::Slot;
    PhraseGrammar orders;
    orders.callsigns = {"Alpha One One", "alpha"};
    orders.triggers = {"over"};
    orders.fillers = {"to", "grid", "report"};
    orders.digits = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    Slot square{Slot::Kind::Square, {}, 101, 118, 101, 118, false};
    Slot speed{Slot::Kind::Words, {"normal", "fast"}, 0, 999, 0, 999, true};
    Slot hold{Slot::Kind::Words, {"move", "halt"}};
    Slot mode{Slot::Kind::Words, {"hold fire", "fire at will"}};
    orders.orders = {{"move to square", {square, speed}}, {"position", {}}, {"hold or move", {hold}},
                     {"", {hold}}, {"mode", {mode}}};
    const std::vector<std::string> vocabulary = {"alpha one one", "move to square", "position", "one", "roger",
                                                 "wilco", "over"};
    const Grammar g = BuildGrammar(vocabulary, orders, [](std::string_view) { return true; });
    ASSERT_TRUE(g.orders) << g.jsgf;
    struct Case {
        const char* words;
        bool heard;
    };
    const Case cases[] = {
        {"alpha one one move to square one zero five one one two over", true},
        {"alpha move to square one one eight one zero one fast over", true},
        {"alpha one one move to grid square one zero five one one two over", true},
        {"alpha one one report position over", true},
        {"alpha one one halt over", true},
        {"alpha one one hold or move move over", true},
        {"alpha one one mode hold fire over", true},
        {"roger over", true},
        {"wilco", true},
        {"alpha one one move to square one nine three one one two over", false},  // column off the map
        {"alpha one one move to square one zero five one one nine over", false},  // row off the map
        {"alpha one one move to square one zero five one over", false},           // half a square
        {"alpha one one move to square over", false},
        {"alpha one one mode over", false},
        {"alpha one one position", false},  // no trigger
        {"alpha one one over", false},
        {"one one two over", false},  // digits outside an order
        {"position fast halt over", false},
    };
    for (const Case& c : cases) EXPECT_EQ(GrammarAccepts(g.jsgf, c.words), c.heard) << c.words << "\n" << g.jsgf;

    // A dictionary without "report": that filler goes, the rest stays.
    const Grammar without = BuildGrammar(vocabulary, orders, [](std::string_view w) { return w != "report"; });
    EXPECT_FALSE(GrammarAccepts(without.jsgf, "alpha one one report position over"));
    EXPECT_TRUE(GrammarAccepts(without.jsgf, "alpha one one position over"));
    EXPECT_NE(std::find(without.leftOut.begin(), without.leftOut.end(), "report"), without.leftOut.end());
}

// The first recording is decoded twice; the second pass wins only when it heard something and
// scores no worse.
TEST(SpeechFinalPass, TheSecondPassReplacesTheRunningOneOnlyWhenItHeardAsWell) {
    const PassResult running{"alpha one one stop over", -5000};
    struct Case {
        const char* what;
        PassResult second;
        const char* final;
    } cases[] = {
        {"second pass empty", {"", 0}, "alpha one one stop over"},
        {"second pass worse", {"alpha one one stop", -9000}, "alpha one one stop over"},
        {"second pass as good", {"alpha one one status over", -5000}, "alpha one one status over"},
        {"second pass better", {"alpha one one status over", -4000}, "alpha one one status over"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseFinalPass(running, c.second).text, c.final) << c.what;
    // A running pass that heard nothing scores nothing: any second pass that heard wins.
    EXPECT_EQ(ChooseFinalPass({"", 0}, {"alpha one one stop over", -9000}).text, "alpha one one stop over");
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

// A WAV file of a header's own choosing: frames of silence, whatever rate, channels and sample
// size the header claims.
std::string WavFile(int format, int channels, std::uint32_t rate, int bits, std::size_t dataBytes) {
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [](std::string& s, int v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    std::string s = "RIFF";
    u32(s, static_cast<std::uint32_t>(36 + dataBytes));
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, format);
    u16(s, channels);
    u32(s, rate);
    u32(s, rate * static_cast<std::uint32_t>(channels * bits / 8));
    u16(s, channels * bits / 8);
    u16(s, bits);
    s += "data";
    u32(s, static_cast<std::uint32_t>(dataBytes));
    s.append(dataBytes, '\0');
    return s;
}

// A voice file is read only at the rates, channel counts, sample formats and lengths the
// resampler and the decoder take; anything else is one error naming the file, never a crash or
// an endless resampling.
TEST(SphinxWav, ReadsUsualVoiceFilesAndRefusesOthersNamingTheFile) {
    testing_support::TempDir dir;
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t samples;  // 16 kHz samples read; 0: refused
    } cases[] = {
        {"8 kHz mono 16-bit", WavFile(1, 1, 8000, 16, 2 * 800), 1600},
        {"44.1 kHz stereo 16-bit", WavFile(1, 2, 44100, 16, 4 * 4410), 1600},
        {"192 kHz mono float", WavFile(3, 1, 192000, 32, 4 * 19200), 1600},
        {"384 kHz", WavFile(1, 1, 384000, 16, 2 * 38400), 0},
        {"500 kHz", WavFile(1, 1, 500000, 16, 2 * 50000), 0},
        {"4 GHz", WavFile(1, 1, 0xFFFFFFFFu, 16, 2 * 1000), 0},
        {"1 Hz", WavFile(1, 1, 1, 16, 2 * 100), 0},
        {"7999 Hz", WavFile(1, 1, 7999, 16, 2 * 800), 0},
        {"no channels", WavFile(1, 0, 16000, 16, 2 * 100), 0},
        {"65535 channels", WavFile(1, 65535, 16000, 16, 2 * 65535), 0},
        {"12-bit samples", WavFile(1, 1, 16000, 12, 200), 0},
        {"A-law", WavFile(6, 1, 8000, 8, 800), 0},
        {"64-bit float", WavFile(3, 1, 16000, 64, 800), 0},
        {"no frames", WavFile(1, 2, 16000, 16, 2), 0},
        {"eleven minutes", WavFile(1, 1, 8000, 8, 8000 * 660), 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.Write("voice" + std::to_string(++n) + ".wav", c.bytes);
        std::string error;
        const std::vector<std::int16_t> samples = SphinxSpeechServer::ReadWav(file, error);
        if (c.samples == 0) {
            EXPECT_TRUE(samples.empty());
            EXPECT_NE(error.find(file), std::string::npos) << error;
        } else {
            EXPECT_NEAR(static_cast<double>(samples.size()), static_cast<double>(c.samples), 20.0) << error;
        }
    }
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
