// The offline speech driver: PocketSphinx with its US English model (Debian packages) listening
// to the microphone through SDL audio capture, or to a WAV file. It hears only the phrases of
// the vocabulary the game handed over: whole orders when the game gave their shape (see
// BuildGrammar), else any sequence of the phrases, rebuilt when the vocabulary or the orders
// change (at the next start when recording runs). While recording, each frame's
// audio is decoded on the main thread; a changed hypothesis is a partial result and the level
// of the frame's audio a voice level. At the stop of the first recording the whole recording is
// decoded once more with its own normalisation, which hears better than a running pass that
// knows nothing of the speaker yet, and that is the final result unless it heard nothing or
// scores worse (ChooseFinalPass); later recordings end with the running pass's hypothesis at
// once. The time from the stop to the final result is logged.
// A partial result leaves out the running hypothesis's last word until it has stood for 0.3 s of
// audio or another word follows: the game acts on partials, and that word is often a guess.
//
//     engine::speech::SphinxConfig config;
//     config.wavFile = "order.wav";                          // empty: the microphone
//     servers.SetSpeech(std::make_unique<engine::speech::SphinxSpeechServer>(config));
//
// Failures never stop the game: a model that cannot be loaded, no phrase it can hear, no
// microphone or an unreadable WAV file make the start fail with FailedToStartRecording and the
// reason; a decoder error during recording ends it with FailedDuringRecording. The model loads
// when it is first needed (the first vocabulary or start), once.
//
// A WAV file plays in while recording, from the first recording on and only while it runs (a
// tape running with the record control), at the pace of the frames' real time: headless runs
// with a fixed frame time hear it at game pace and repeat exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/servers/speech_server.h"

namespace engine::speech {

struct SphinxConfig {
    std::string model = "/usr/share/pocketsphinx/model/en-us/en-us";
    std::string dictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
    // The audio: this WAV file (any rate and channel count) when set, else the microphone when
    // microphone is on, else only what Hear hands over.
    std::string wavFile;
    bool microphone = true;
    // Decoder settings: the probability of a pause between phrases and the word insertion
    // penalty. Synthetic and real speech both gain from fewer short words in pauses.
    double silenceProbability = 0.5;
    double wordInsertionPenalty = 1e-4;
    // How far below the best path a path (and a phone's exit) may fall and stay in the search,
    // and how many Gaussians of each mixture are scored per frame. The library's defaults
    // (1e-48 and 4) lose short digits in long runs of them; these cost about a quarter more time.
    double beam = 1e-80;
    int topN = 8;
    // The weight of the grammar's branch probabilities against the sound. The library's 6.5
    // lets the free path of loose words take over from a whole order whose sound is a little
    // off (another voice, noise); 3 keeps the order in the race. Chosen on the benchmark's
    // tuning voices.
    double languageWeight = 3.0;
    // Whether the decoder drops the frames its voice activity detector calls silence. Off: the
    // detector cuts the soft ends of words (the "f" of "five", a fast "move") in other voices
    // and in noise, and the grammar's own pauses take the silence.
    bool removeSilence = false;
    // Listen for whole orders (BuildGrammar with the game's PhraseGrammar) beside the other
    // phrases; off: any sequence of the vocabulary's phrases, as when the game gives no orders.
    bool wholeOrders = true;
};

// The grammar of a vocabulary: the phrases it keeps, lower case with single blanks, and the ones
// left out because a word is not in the dictionary or holds something other than letters,
// apostrophes and hyphens (digits: typed stand-ins nobody says). Empty jsgf when nothing is
// left.
// With the orders' grammar as well, an utterance is either a whole order (callsign, order,
// slots in order, trigger; squares only inside the map's columns and rows) or a sequence of the
// vocabulary's other phrases (dialogue answers, words no order uses), the trigger after them
// allowed. The orders' texts whose words cannot be said are left out with them.
struct Grammar {
    std::string jsgf;
    std::vector<std::string> phrases;
    std::vector<std::string> leftOut;
    // The utterance holds the whole-order path.
    bool orders = false;
};
Grammar BuildGrammar(const std::vector<std::string>& vocabulary,
                     const std::function<bool(std::string_view word)>& inDictionary);
Grammar BuildGrammar(const std::vector<std::string>& vocabulary, const PhraseGrammar& orders,
                     const std::function<bool(std::string_view word)>& inDictionary);
// Whether the grammar's public rule accepts the words (lower case, blank-separated) as a whole
// utterance; false for a grammar that does not parse.
bool GrammarAccepts(const std::string& jsgf, std::string_view words);

// A decoding pass's hypothesis and its path score (log scale: higher is better).
struct PassResult {
    std::string text;
    std::int32_t score = 0;
};
// The final result of a first recording decoded twice: the second pass's, unless it heard
// nothing or scores worse than a running pass that heard something, whose hypothesis then
// stands.
const PassResult& ChooseFinalPass(const PassResult& running, const PassResult& second);

// The partial results of a running hypothesis. Its last word is still being decided (a word
// half heard, or a short word tried in the pause after the phrase), and the game acts on every
// partial result, so that word is held back until another word follows it or the hypothesis
// has stood for settleSamples of audio.
class PartialResults {
public:
    explicit PartialResults(std::size_t settleSamples) : settleSamples_(settleSamples) {}
    // The hypothesis after heardSamples of the recording: the text to send as a partial result,
    // or empty when there is nothing new to send.
    std::string Next(const std::string& hypothesis, std::size_t heardSamples);
    // A new recording.
    void Reset();

private:
    std::size_t settleSamples_;
    std::string hypothesis_;
    std::size_t since_ = 0;
    std::string sent_;
};

class SphinxSpeechServer : public SpeechServer {
public:
    static constexpr int kSampleRate = 16000;

    explicit SphinxSpeechServer(SphinxConfig config);
    ~SphinxSpeechServer() override;

    // The library is linked in, so an engine exists; whether its model loads shows at the start.
    bool EngineExists() const override { return true; }
    // A desktop asks nobody: Authorized.
    void RequestAccess() override;
    void StartRecording(bool reportPartialResults) override;
    void StopIfRecording() override;
    bool IsRecording() const override { return recording_; }
    void Advance(float seconds) override;

    // Decodes 16 kHz mono samples as if the device heard them now (while recording; benchmarks
    // and tests feed audio without a device or a frame). Partial results follow as in Advance.
    void Hear(std::span<const std::int16_t> samples);
    // The grammar in use (built at the latest start).
    const Grammar& grammar() const;

    // Whether the machine has an audio capture device (when it cannot tell: yes, and the start
    // will say).
    static bool MicrophoneExists();
    // What a voice WAV file may be: PCM or float samples (as AudioClip::LoadWav reads them) at
    // kMinWavRate to kMaxWavRate Hz, 1 to kMaxWavChannels channels, at most kMaxWavSeconds long.
    static constexpr int kMinWavRate = 8000;
    static constexpr int kMaxWavRate = 192000;
    static constexpr int kMaxWavChannels = 8;
    static constexpr int kMaxWavSeconds = 600;
    // 16 kHz mono samples of a WAV file; empty with the reason, naming the file, in error (any
    // other file than above is refused, whatever its header says).
    static std::vector<std::int16_t> ReadWav(const std::string& file, std::string& error);

protected:
    void OnVocabularyChanged() override { grammarDirty_ = true; }

private:
    struct Decoder;
    struct Capture;
    bool Prepare(std::string& error);
    void Fail(MessageKind kind, std::string text);

    SphinxConfig config_;
    std::unique_ptr<Decoder> decoder_;
    std::unique_ptr<Capture> capture_;
    bool recording_ = false;
    bool grammarDirty_ = true;
    // The WAV file's samples (read at the first start) and how far it has played.
    std::vector<std::int16_t> wav_;
    bool wavRead_ = false;
    std::size_t wavPosition_ = 0;
    double pendingSamples_ = 0.0;
    // This recording's audio, the samples heard and its partial results (a hypothesis's last
    // word is sent once it has stood for 0.3 s).
    std::vector<std::int16_t> utterance_;
    std::size_t heardSamples_ = 0;
    // A recording has been heard, so the running pass knows the speaker's sound.
    bool adapted_ = false;
    PartialResults partials_{kSampleRate * 3 / 10};
};

}  // namespace engine::speech
