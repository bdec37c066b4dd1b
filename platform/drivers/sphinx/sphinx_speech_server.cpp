#include "platform/drivers/sphinx/sphinx_speech_server.h"

#include <SDL.h>
#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/jsgf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/audio/audio_clip.h"
#include "platform/core/debug.h"

namespace engine::speech {
namespace {

// A recording longer than this keeps its running result as the final one (and no more audio).
constexpr std::size_t kMaxUtteranceSamples = 60 * SphinxSpeechServer::kSampleRate;
// Audio the microphone may hold for the frames before it drops the oldest (a stalled frame): ten
// seconds at the highest usual device rate.
constexpr std::size_t kMaxCaptureSamples = 10 * 48000;

bool Speakable(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; });
}

// The phrase's words, lower case: blanks and hyphens part them; full stops, commas and other
// punctuation at a word's ends are dropped.
std::vector<std::string> Words(std::string_view phrase) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back())) && word.back() != '\'') word.pop_back();
        std::size_t start = 0;
        while (start < word.size() && std::ispunct(static_cast<unsigned char>(word[start])) && word[start] != '\'') ++start;
        if (start < word.size()) words.push_back(word.substr(start));
        word.clear();
    };
    for (const char c : phrase) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '-') {
            flush();
        } else {
            word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    flush();
    return words;
}

// Loudness of a block: 0 at -60 dB full scale and below, 10 at full scale.
float Level(std::span<const std::int16_t> samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
    const double rms = std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
    const double db = rms > 0.0 ? 20.0 * std::log10(rms) : -120.0;
    return static_cast<float>(std::clamp((db + 60.0) / 6.0, 0.0, 10.0));
}

// Turns audio of any rate into the recogniser's 16 kHz, block by block: a windowed-sinc
// low-pass at the lower of the two Nyquist rates. (SDL's own conversion blurs the consonants
// enough to cost whole words.)
class Resampler {
public:
    explicit Resampler(int inputRate)
        : step_(static_cast<double>(inputRate) / SphinxSpeechServer::kSampleRate),
          cutoff_(std::min(1.0, 1.0 / step_) * 0.97),
          pass_(inputRate == SphinxSpeechServer::kSampleRate) {
        history_.assign(kRadius, 0.0f);
        at_ = kRadius;
    }

    void Feed(std::span<const float> in, std::vector<std::int16_t>& out) {
        if (pass_) {
            for (const float x : in) out.push_back(ToSample(x));
            return;
        }
        history_.insert(history_.end(), in.begin(), in.end());
        constexpr double kPi = 3.14159265358979323846;
        while (at_ + kRadius < static_cast<double>(history_.size())) {
            const auto centre = static_cast<std::ptrdiff_t>(at_);
            double acc = 0.0;
            for (std::ptrdiff_t k = centre - kRadius; k <= centre + kRadius; ++k) {
                const double x = at_ - static_cast<double>(k);
                const double arg = kPi * cutoff_ * x;
                const double sinc = x == 0.0 ? 1.0 : std::sin(arg) / arg;
                const double window = 0.5 + 0.5 * std::cos(kPi * x / (kRadius + 1));
                acc += history_[static_cast<std::size_t>(k)] * cutoff_ * sinc * window;
            }
            out.push_back(ToSample(static_cast<float>(acc)));
            at_ += step_;
        }
        // Keep what the next outputs still reach back to.
        // (never more than there is: a step longer than the block leaves it past the end).
        const auto keepFrom =
            std::min(static_cast<std::ptrdiff_t>(at_) - kRadius, static_cast<std::ptrdiff_t>(history_.size()));
        if (keepFrom > 0) {
            history_.erase(history_.begin(), history_.begin() + keepFrom);
            at_ -= static_cast<double>(keepFrom);
        }
    }

    // The end of the audio: the last samples' outputs.
    void Flush(std::vector<std::int16_t>& out) {
        const std::vector<float> silence(kRadius + 1, 0.0f);
        if (!pass_) Feed(silence, out);
    }

private:
    static constexpr std::ptrdiff_t kRadius = 8;
    static std::int16_t ToSample(float x) {
        return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    }
    double step_;
    double cutoff_;
    bool pass_;
    std::vector<float> history_;
    double at_ = 0.0;
};

}  // namespace

Grammar BuildGrammar(const std::vector<std::string>& vocabulary,
                     const std::function<bool(std::string_view word)>& inDictionary) {
    Grammar g;
    std::set<std::string> kept;
    std::set<std::string> dropped;
    for (const std::string& phrase : vocabulary) {
        const std::vector<std::string> words = Words(phrase);
        bool ok = !words.empty();
        std::string joined;
        for (const std::string& w : words) {
            if (!Speakable(w) || !inDictionary(w)) ok = false;
            if (!joined.empty()) joined += ' ';
            joined += w;
        }
        if (ok) kept.insert(joined);
        else if (!phrase.empty()) dropped.insert(phrase);
    }
    g.phrases.assign(kept.begin(), kept.end());
    g.leftOut.assign(dropped.begin(), dropped.end());
    if (g.phrases.empty()) return g;
    // Any sequence of the phrases: players put callsigns, orders, words and numbers in the order
    // they like, and the game looks for each inside the phrase.
    g.jsgf = "#JSGF V1.0;\ngrammar vocabulary;\npublic <utterance> = <phrase>+;\n<phrase> = ";
    for (std::size_t i = 0; i < g.phrases.size(); ++i) {
        if (i) g.jsgf += "\n    | ";
        g.jsgf += g.phrases[i];
    }
    g.jsgf += ";\n";
    return g;
}

std::string PartialResults::Next(const std::string& hypothesis, std::size_t heardSamples) {
    if (hypothesis != hypothesis_) {
        hypothesis_ = hypothesis;
        since_ = heardSamples;
    }
    std::string text = hypothesis;
    if (heardSamples - since_ < settleSamples_) {
        const std::size_t blank = text.rfind(' ');
        text.erase(blank == std::string::npos ? 0 : blank);
    }
    if (text.empty() || text == sent_) return {};
    sent_ = text;
    return text;
}

void PartialResults::Reset() {
    hypothesis_.clear();
    since_ = 0;
    sent_.clear();
}

struct SphinxSpeechServer::Decoder {
    cmd_ln_t* config = nullptr;
    ps_decoder_t* ps = nullptr;
    // Why the model could not be loaded; tried once.
    std::string loadError;
    Grammar grammar;
    bool grammarReady = false;
    std::string grammarError;

    ~Decoder() {
        if (ps) ps_free(ps);
        if (config) cmd_ln_free_r(config);
    }

    bool Load(const SphinxConfig& c) {
        if (ps) return true;
        if (!loadError.empty()) return false;
        namespace fs = std::filesystem;
        std::error_code ec;
        if (!fs::is_directory(c.model, ec) || !fs::is_regular_file(c.dictionary, ec)) {
            loadError = fmt::format("no speech model at '{}' with the dictionary '{}'", c.model, c.dictionary);
            return false;
        }
        // The library writes its progress to standard error; the game has its own log.
        err_set_logfp(nullptr);
        const std::string silprob = fmt::format("{}", c.silenceProbability);
        const std::string wip = fmt::format("{}", c.wordInsertionPenalty);
        const std::string beam = fmt::format("{}", c.beam);
        const std::string topN = fmt::format("{}", c.topN);
        config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", c.model.c_str(), "-dict", c.dictionary.c_str(),
                             "-samprate", "16000", "-silprob", silprob.c_str(), "-wip", wip.c_str(), "-beam",
                             beam.c_str(), "-pbeam", beam.c_str(), "-topn", topN.c_str(), "-logfn", "/dev/null",
                             nullptr);
        if (config) ps = ps_init(config);
        if (!ps) {
            loadError = fmt::format("the speech model at '{}' could not be loaded", c.model);
            return false;
        }
        return true;
    }

    bool InDictionary(std::string_view word) {
        const std::string w(word);
        char* pron = ps_lookup_word(ps, w.c_str());
        if (!pron) return false;
        ckd_free(pron);
        return true;
    }

    void Rebuild(const std::vector<std::string>& vocabulary) {
        grammar = BuildGrammar(vocabulary, [this](std::string_view w) { return InDictionary(w); });
        grammarReady = false;
        grammarError.clear();
        if (!grammar.leftOut.empty())
            Debug::Log(fmt::format("speech: {} phrases left out of the grammar (not in the dictionary, or not "
                                   "words): {}",
                                   grammar.leftOut.size(), fmt::join(grammar.leftOut, ", ")));
        if (grammar.phrases.empty()) {
            grammarError = "no phrase of the vocabulary can be heard";
            return;
        }
        // Parsed and compiled here rather than by the decoder's own string entry, which keeps the
        // parsed grammar for ever: every rebuild would leak one.
        jsgf_t* jsgf = jsgf_parse_string(grammar.jsgf.c_str(), nullptr);
        jsgf_rule_t* rule = jsgf ? jsgf_get_public_rule(jsgf) : nullptr;
        fsg_model_t* fsg = rule ? jsgf_build_fsg(jsgf, rule, ps_get_logmath(ps),
                                                 static_cast<float>(cmd_ln_float_r(config, "-lw")))
                                : nullptr;
        const bool set = fsg && ps_set_fsg(ps, "vocabulary", fsg) >= 0 && ps_set_search(ps, "vocabulary") >= 0;
        if (fsg) fsg_model_free(fsg);
        if (jsgf) jsgf_grammar_free(jsgf);
        if (!set) {
            grammarError = "the grammar of the vocabulary was refused";
            return;
        }
        grammarReady = true;
    }

    std::string Hypothesis() {
        std::int32_t score = 0;
        const char* hyp = ps_get_hyp(ps, &score);
        return hyp ? std::string(hyp) : std::string();
    }
};

struct SphinxSpeechServer::Capture {
    SDL_AudioDeviceID device = 0;
    std::mutex mutex;
    // Mono float samples at the device's rate, taken each frame and turned into 16 kHz.
    std::vector<float> samples;
    std::optional<Resampler> resampler;

    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* c = static_cast<Capture*>(self);
        const auto* data = reinterpret_cast<const float*>(stream);
        const std::lock_guard lock(c->mutex);
        c->samples.insert(c->samples.end(), data, data + bytes / static_cast<int>(sizeof(float)));
        if (c->samples.size() > kMaxCaptureSamples)
            c->samples.erase(c->samples.begin(), c->samples.end() - static_cast<std::ptrdiff_t>(kMaxCaptureSamples));
    }

    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = fmt::format("no microphone: {}", SDL_GetError());
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &Capture::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // The device's own rate, resampled here (SDL's conversion hears worse).
        device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device == 0) {
            error = fmt::format("no microphone: {}", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        resampler.emplace(have.freq);
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    std::vector<std::int16_t> Take() {
        std::vector<float> taken;
        {
            const std::lock_guard lock(mutex);
            taken.swap(samples);
        }
        std::vector<std::int16_t> out;
        resampler->Feed(taken, out);
        return out;
    }

    ~Capture() {
        if (device) {
            SDL_CloseAudioDevice(device);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
};

SphinxSpeechServer::SphinxSpeechServer(SphinxConfig config)
    : config_(std::move(config)), decoder_(std::make_unique<Decoder>()) {}

SphinxSpeechServer::~SphinxSpeechServer() {
    capture_.reset();
    decoder_.reset();
}

void SphinxSpeechServer::RequestAccess() {
    Message m;
    m.kind = MessageKind::AuthorizationStatusFetched;
    m.status = AuthorizationStatus::Authorized;
    Post(std::move(m));
}

const Grammar& SphinxSpeechServer::grammar() const { return decoder_->grammar; }

bool SphinxSpeechServer::Prepare(std::string& error) {
    if (!decoder_->Load(config_)) {
        error = decoder_->loadError;
        return false;
    }
    if (grammarDirty_) {
        decoder_->Rebuild(vocabulary());
        grammarDirty_ = false;
    }
    if (!decoder_->grammarReady) {
        error = decoder_->grammarError;
        return false;
    }
    if (config_.wavFile.empty() && config_.microphone) {
        auto capture = std::make_unique<Capture>();
        if (!capture->Open(error)) return false;
        capture_ = std::move(capture);
    } else if (!config_.wavFile.empty() && !wavRead_) {
        wavRead_ = true;
        std::string wavError;
        wav_ = ReadWav(config_.wavFile, wavError);
        if (!wavError.empty()) {
            error = wavError;
            wavRead_ = false;
            return false;
        }
    }
    return true;
}

void SphinxSpeechServer::StartRecording(bool reportPartialResults) {
    if (recording_) return;
    std::string error;
    if (!Prepare(error)) {
        PostText(MessageKind::FailedToStartRecording, error);
        return;
    }
    if (ps_start_utt(decoder_->ps) < 0) {
        capture_.reset();
        PostText(MessageKind::FailedToStartRecording, "the recogniser could not start listening");
        return;
    }
    recording_ = true;
    SetReportPartials(reportPartialResults);
    ClearTypedText();
    utterance_.clear();
    heardSamples_ = 0;
    partials_.Reset();
    pendingSamples_ = 0.0;
}

void SphinxSpeechServer::Fail(MessageKind kind, std::string text) {
    if (recording_) ps_end_utt(decoder_->ps);
    recording_ = false;
    capture_.reset();
    ClearTypedText();
    PostText(kind, std::move(text));
}

void SphinxSpeechServer::Hear(std::span<const std::int16_t> samples) {
    if (!recording_ || samples.empty()) return;
    if (utterance_.size() + samples.size() <= kMaxUtteranceSamples)
        utterance_.insert(utterance_.end(), samples.begin(), samples.end());
    if (ps_process_raw(decoder_->ps, samples.data(), samples.size(), FALSE, FALSE) < 0) {
        Fail(MessageKind::FailedDuringRecording, "the recogniser failed while listening");
        return;
    }
    heardSamples_ += samples.size();
    PostText(MessageKind::VoiceLevel, fmt::format("{}", Level(samples)));
    if (!reportPartials()) return;
    std::string hyp = partials_.Next(decoder_->Hypothesis(), heardSamples_);
    if (hyp.empty()) return;
    if (!typedText().empty()) hyp += " " + typedText();
    PostText(MessageKind::GotPartialResult, std::move(hyp));
}

void SphinxSpeechServer::Advance(float seconds) {
    if (!recording_) return;
    if (capture_) {
        const std::vector<std::int16_t> heard = capture_->Take();
        Hear(heard);
        return;
    }
    pendingSamples_ += std::max(0.0f, seconds) * static_cast<double>(kSampleRate);
    const auto wanted = static_cast<std::size_t>(pendingSamples_);
    pendingSamples_ -= static_cast<double>(wanted);
    const std::size_t n = std::min(wanted, wav_.size() - wavPosition_);
    if (n == 0) return;
    const std::span<const std::int16_t> block(wav_.data() + wavPosition_, n);
    wavPosition_ += n;
    Hear(block);
}

void SphinxSpeechServer::StopIfRecording() {
    if (!recording_) return;
    recording_ = false;
    capture_.reset();
    ps_decoder_t* ps = decoder_->ps;
    ps_end_utt(ps);
    std::string text = decoder_->Hypothesis();
    // The running pass normalises the sound with what it has learnt of the speaker so far, which
    // at the first recording is only the model's prior: that one is decoded once more as a whole,
    // with its own statistics. Later recordings hear as well in the running pass (and the final
    // result follows at once).
    if (!adapted_ && !utterance_.empty() && utterance_.size() < kMaxUtteranceSamples && ps_start_utt(ps) >= 0) {
        const bool decoded = ps_process_raw(ps, utterance_.data(), utterance_.size(), FALSE, TRUE) >= 0;
        ps_end_utt(ps);
        if (decoded) text = decoder_->Hypothesis();
    }
    if (!utterance_.empty()) adapted_ = true;
    utterance_.clear();
    if (!typedText().empty()) text = text.empty() ? typedText() : text + " " + typedText();
    ClearTypedText();
    if (!text.empty()) PostText(MessageKind::GotFinalResult, std::move(text));
}

bool SphinxSpeechServer::MicrophoneExists() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const int devices = SDL_GetNumAudioDevices(1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return devices != 0;
}

std::vector<std::int16_t> SphinxSpeechServer::ReadWav(const std::string& file, std::string& error) {
    std::string loadError;
    const std::shared_ptr<audio::AudioClip> clip = audio::AudioClip::LoadWav(file, &loadError);
    if (!clip || !clip->hasSamples()) {
        error = clip ? fmt::format("the WAV file '{}' holds no sound", file) : loadError;
        return {};
    }
    // What the resampler and the decoder take, whatever the header says: recording rates, a
    // few channels, and no more than kMaxWavSeconds.
    if (clip->frequency < kMinWavRate || clip->frequency > kMaxWavRate) {
        error = fmt::format("the WAV file '{}' has a sample rate of {} Hz; voice files of {} to {} Hz are read", file,
                            clip->frequency, kMinWavRate, kMaxWavRate);
        return {};
    }
    if (clip->channels > kMaxWavChannels) {
        error = fmt::format("the WAV file '{}' has {} channels; voice files of 1 to {} are read", file, clip->channels,
                            kMaxWavChannels);
        return {};
    }
    const std::size_t frames = clip->samples.size() / static_cast<std::size_t>(clip->channels);
    if (frames == 0) {
        error = fmt::format("the WAV file '{}' holds no sound", file);
        return {};
    }
    if (frames > static_cast<std::size_t>(kMaxWavSeconds) * static_cast<std::size_t>(clip->frequency)) {
        error = fmt::format("the WAV file '{}' is longer than {} s", file, kMaxWavSeconds);
        return {};
    }
    // Mono: the mean of the channels.
    const auto channels = static_cast<std::size_t>(clip->channels);
    std::vector<float> mono(clip->samples.size() / channels);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) sum += clip->samples[i * channels + c];
        mono[i] = sum / static_cast<float>(channels);
    }
    std::vector<std::int16_t> out;
    Resampler resampler(clip->frequency);
    resampler.Feed(mono, out);
    resampler.Flush(out);
    return out;
}

}  // namespace engine::speech
