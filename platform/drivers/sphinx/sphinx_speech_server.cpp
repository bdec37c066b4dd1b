/*
 * Offline speech recognition with PocketSphinx. Vocabulary phrases and, when configured, whole
 * orders are filtered against the model's dictionary and written as one JSGF grammar, which the
 * decoder then searches. Starting a recording loads the model, rebuilds a changed grammar and
 * readies the sound source; after that each frame moves 16 kHz samples from the microphone or a
 * WAV file into the decoder, which yields loudness and partial results. Stopping feeds a short
 * tail, ends the utterance and posts the final text, in some cases after decoding the whole
 * recording a second time. SDL's audio thread fills the microphone buffer while the frames empty
 * it, so that buffer is locked.
 */
#include "platform/drivers/sphinx/sphinx_speech_server.h"

#include <SDL.h>
#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/jsgf.h>
#include <sphinxbase/logmath.h>

#include <algorithm>
#include <cctype>
#include <chrono>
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

// Expects the lower case that Words makes. Digits and inner punctuation fail here ("b2", "a.b"),
// which also keeps characters with a meaning in JSGF, such as | or <, out of the grammar text.
bool Speakable(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; });
}

// The phrase's words, lower case: blanks and hyphens part them; full stops, commas and other
// punctuation at a word's ends are dropped.
std::vector<std::string> Words(std::string_view phrase) {
    std::vector<std::string> words;
    std::string word;
    // Ends the current word. Two separators in a row, or a word of punctuation alone, leave
    // nothing after the trimming, so no empty word is pushed. Apostrophes survive at both ends
    // because dictionary words may carry them.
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
    // The last word has no separator after it, so it is pushed here.
    flush();
    return words;
}

// Loudness of a block: 0 at -60 dB full scale and below, 10 at full scale.
float Level(std::span<const std::int16_t> samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
    // Dividing by 32768 makes full scale 1.0. A block with an RMS of 3277 gives about 0.1, that is
    // -20 dB, and so a level of (-20 + 60) / 6 = 6.7.
    const double rms = std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
    // Digital silence has no logarithm; -120 dB stands in for it and is clamped to level 0.
    const double db = rms > 0.0 ? 20.0 * std::log10(rms) : -120.0;
    return static_cast<float>(std::clamp((db + 60.0) / 6.0, 0.0, 10.0));
}

// Turns audio of any rate into the recogniser's 16 kHz, block by block: a windowed-sinc
// low-pass at the lower of the two Nyquist rates. (SDL's own conversion blurs the consonants
// enough to cost whole words.)
class Resampler {
public:
    // step_ is the number of input samples per output sample: 48000 Hz gives 3.0 and a cutoff of
    // 0.97 / 3 = 0.323, while 8000 Hz gives 0.5 and a cutoff of 0.97. The rate must be above zero,
    // because step_ is what moves the loop in Feed forward.
    explicit Resampler(int inputRate)
        : step_(static_cast<double>(inputRate) / SphinxSpeechServer::kSampleRate),
          cutoff_(std::min(1.0, 1.0 / step_) * 0.97),
          pass_(inputRate == SphinxSpeechServer::kSampleRate) {
        // Silence ahead of the first sample gives the first output, centred on that sample, a full
        // left half to read.
        history_.assign(kRadius, 0.0f);
        at_ = kRadius;
    }

    // Appends to out and may be called with blocks of any size: input that cannot be used yet
    // stays in history_, so the block borders leave no seam in the sound.
    void Feed(std::span<const float> in, std::vector<std::int16_t>& out) {
        if (pass_) {
            for (const float x : in) out.push_back(ToSample(x));
            return;
        }
        history_.insert(history_.end(), in.begin(), in.end());
        constexpr double kPi = 3.14159265358979323846;
        // An output needs kRadius samples on both sides of its centre. With 1024 new samples at 48
        // kHz history_ holds 1032, so at_ runs 8, 11, ... 1022 and gives 339 outputs; the next
        // one, at 1025, waits for the following block.
        while (at_ + kRadius < static_cast<double>(history_.size())) {
            const auto centre = static_cast<std::ptrdiff_t>(at_);
            double acc = 0.0;
            for (std::ptrdiff_t k = centre - kRadius; k <= centre + kRadius; ++k) {
                const double x = at_ - static_cast<double>(k);
                const double arg = kPi * cutoff_ * x;
                // The limit of sin(x)/x at zero is 1; computing it there would divide zero by
                // zero.
                const double sinc = x == 0.0 ? 1.0 : std::sin(arg) / arg;
                // A raised cosine that reaches zero at a distance of kRadius + 1. The fraction in
                // at_ can put a sample almost that far from the centre, so the weights fade out
                // without a step.
                const double window = 0.5 + 0.5 * std::cos(kPi * x / (kRadius + 1));
                // The factor cutoff_ keeps the loudness: a lower cutoff widens the sinc, and its
                // weights would otherwise add up to more than one.
                acc += history_[static_cast<std::size_t>(k)] * cutoff_ * sinc * window;
            }
            out.push_back(ToSample(static_cast<float>(acc)));
            at_ += step_;
        }
        // Keep what the next outputs still reach back to.
        // (never more than there is: a step longer than the block leaves it past the end).
        const auto keepFrom =
            std::min(static_cast<std::ptrdiff_t>(at_) - kRadius, static_cast<std::ptrdiff_t>(history_.size()));
        // Both the buffer and the position move back by the same amount. In the example of 1032
        // samples, 1017 are erased, 15 stay and at_ goes from 1025 to 8, so at_ never falls below
        // kRadius and the filter never reads before the start.
        if (keepFrom > 0) {
            history_.erase(history_.begin(), history_.begin() + keepFrom);
            at_ -= static_cast<double>(keepFrom);
        }
    }

    // The end of the audio: the last samples' outputs.
    void Flush(std::vector<std::int16_t>& out) {
        // Without this silence the last kRadius samples would never become the centre of an
        // output. A pass-through holds nothing back and needs none.
        const std::vector<float> silence(kRadius + 1, 0.0f);
        if (!pass_) Feed(silence, out);
    }

private:
    // Samples read on each side of the centre, 17 in all. A larger value gives a sharper filter at
    // more work per output.
    static constexpr std::ptrdiff_t kRadius = 8;
    static std::int16_t ToSample(float x) {
        // The filter can overshoot full scale, so the value is clamped before the conversion; 1.0
        // becomes 32767, the largest value the type holds.
        return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    }
    double step_;
    double cutoff_;
    bool pass_;
    // Input still needed by coming outputs, oldest first, at the input rate.
    std::vector<float> history_;
    // Where in history_ the next output is centred. The fraction carries over between blocks,
    // which keeps rates that do not divide evenly in step.
    double at_ = 0.0;
};

}  // namespace

namespace {

// The phrase as the decoder can hear it (lower case, single blanks), or none when a word is not
// a dictionary word.
std::optional<std::string> Sayable(std::string_view phrase,
                                   const std::function<bool(std::string_view word)>& inDictionary) {
    const std::vector<std::string> words = Words(phrase);
    if (words.empty()) return std::nullopt;
    std::string joined;
    for (const std::string& w : words) {
        // One bad word refuses the whole phrase, since a phrase with a gap would be heard as
        // something else. The dictionary is asked only about words that have passed Speakable.
        if (!Speakable(w) || !inDictionary(w)) return std::nullopt;
        if (!joined.empty()) joined += ' ';
        joined += w;
    }
    return joined;
}

// "(a | b | c)", or empty for no alternative.
std::string Alternatives(const std::vector<std::string>& items) {
    if (items.empty()) return {};
    std::string out = "(";
    // An item may be several words: in JSGF a sequence binds tighter than the bar, so "(red two |
    // blue)" needs no inner brackets.
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? " | " : "") + items[i];
    return out + ")";
}

// The spoken digits of the numbers lo..hi written with width digits (leading zeros spoken), as
// one expansion; empty when none can be said.
std::string NumberRange(int lo, int hi, int width, const std::vector<std::string>& digitWords) {
    // lo must not be negative, and digitWords needs ten entries, indexed by digit value, where an
    // empty one means the digit cannot be said.
    if (lo > hi || width <= 0) return {};
    const bool allDigits = std::all_of(digitWords.begin(), digitWords.end(), [](const std::string& w) { return !w.empty(); });
    int place = 1;
    for (int i = 1; i < width; ++i) place *= 10;
    std::vector<std::string> items;
    // Takes the leading digit and recurses for the rest. For 5 to 23 in two digits: "zero" is
    // followed by five to nine, "one" by any digit and "two" by zero to three, so 04 and 24 cannot
    // be heard.
    for (int d = lo / place; d <= hi / place && d <= 9; ++d) {
        const std::string& word = digitWords[static_cast<std::size_t>(d)];
        if (word.empty()) continue;
        if (width == 1) {
            items.push_back(word);
            continue;
        }
        // Only the first and the last leading digit narrow what follows; those between them take
        // the full span.
        const int subLo = d == lo / place ? lo % place : 0;
        const int subHi = d == hi / place ? hi % place : place - 1;
        std::string rest;
        if (allDigits && subLo == 0 && subHi == place - 1) {
            // A full span is written with the shared <digit> rule, which OrderRules defines,
            // instead of being spelled out. This keeps large maps from blowing up the grammar.
            for (int i = 1; i < width; ++i) rest += (i > 1 ? " " : "") + std::string("<digit>");
        } else {
            rest = NumberRange(subLo, subHi, width - 1, digitWords);
        }
        // A leading digit with nothing sayable after it is left out, or a half number would be
        // accepted.
        if (!rest.empty()) items.push_back(word + " " + rest);
    }
    return Alternatives(items);
}

// The rules of the whole-order path, ending in "<order>"; empty when no order can be said.
std::string OrderRules(const PhraseGrammar& orders, const std::function<bool(std::string_view word)>& inDictionary,
                       std::set<std::string>& dropped, std::set<std::string>& used) {
    // Keeps what can be said, sorted and without duplicates, and notes the outcome twice: dropped
    // ends up in the log, and used tells BuildGrammar which phrases to keep off the free path.
    const auto sayAll = [&](const std::vector<std::string>& texts) {
        std::set<std::string> kept;
        for (const std::string& t : texts) {
            if (const std::optional<std::string> said = Sayable(t, inDictionary)) kept.insert(*said);
            else if (!t.empty()) dropped.insert(t);
        }
        used.insert(kept.begin(), kept.end());
        return std::vector<std::string>(kept.begin(), kept.end());
    };
    const std::vector<std::string> callsigns = sayAll(orders.callsigns);
    const std::vector<std::string> triggers = sayAll(orders.triggers);
    const std::vector<std::string> fillers = sayAll(orders.fillers);
    std::vector<std::string> digitWords(10);
    // The position in the list is the digit's value, so an unsayable word leaves an empty entry
    // rather than moving the others up. The empty string that then lands in used matches nothing,
    // as Sayable never returns an empty phrase.
    for (std::size_t d = 0; d < digitWords.size() && d < orders.digits.size(); ++d) {
        if (const std::optional<std::string> said = Sayable(orders.digits[d], inDictionary)) digitWords[d] = *said;
        used.insert(digitWords[d]);
    }
    // Every order starts with a callsign and ends with a trigger, so without either there are no
    // order rules. What is already in used does no harm: BuildGrammar ignores it when the rules
    // are empty.
    if (callsigns.empty() || triggers.empty()) return {};
    const std::string fill = fillers.empty() ? std::string() : " [<fill>]";
    std::string rules;
    std::vector<std::string> paths;
    for (const PhraseGrammar::Order& order : orders.orders) {
        std::string path;
        bool ok = true;
        if (!order.name.empty()) {
            const std::optional<std::string> name = Sayable(order.name, inDictionary);
            if (!name) {
                dropped.insert(order.name);
                continue;
            }
            used.insert(*name);
            // Filler words before the name and between its words.
            path = fillers.empty() ? std::string() : "[<fill>] ";
            std::size_t from = 0;
            // With fillers, the name "move to" becomes "[<fill>] move [<fill>] to".
            for (std::size_t blank = name->find(' '); blank != std::string::npos; blank = name->find(' ', from)) {
                path += name->substr(from, blank - from) + fill + " ";
                from = blank + 1;
            }
            path += name->substr(from);
        }
        for (const PhraseGrammar::Slot& slot : order.slots) {
            std::string part;
            switch (slot.kind) {
                case PhraseGrammar::Slot::Kind::Words: part = Alternatives(sayAll(slot.words)); break;
                case PhraseGrammar::Slot::Kind::Square: {
                    // Coordinates are always three spoken digits, hence the limit of 999. Columns
                    // 1 to 12 accept "zero zero one" to "zero one two". A first column above the
                    // last gives an empty range, and the slot cannot be said.
                    const std::string columns = NumberRange(std::clamp(slot.firstColumn, 0, 999),
                                                            std::clamp(slot.lastColumn, 0, 999), 3, digitWords);
                    const std::string rows = NumberRange(std::clamp(slot.firstRow, 0, 999),
                                                         std::clamp(slot.lastRow, 0, 999), 3, digitWords);
                    if (!columns.empty() && !rows.empty()) part = columns + fill + " " + rows;
                    break;
                }
                case PhraseGrammar::Slot::Kind::Point: {
                    const std::string digit = NumberRange(0, 9, 1, digitWords);
                    const std::string kinds = Alternatives(sayAll(slot.words));
                    // A kind with or without a digit after it, or a digit alone. When no digit can
                    // be said the slot stays empty, even if it has kinds.
                    if (!digit.empty()) part = kinds.empty() ? digit : "(" + kinds + " [" + digit + "] | " + digit + ")";
                    break;
                }
            }
            // An optional slot that cannot be said is skipped and the order stays; a required one
            // takes the whole order with it.
            if (part.empty()) {
                if (!slot.optional) ok = false;
                continue;
            }
            path += (path.empty() ? "" : " ") + (slot.optional ? "[" + part + "]" : part);
        }
        if (!ok || path.empty()) continue;
        paths.push_back(path);
    }
    if (paths.empty()) return {};
    // Orders that read the same become one alternative; std::unique only finds neighbours, so the
    // sort comes first.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    rules += "<callsign> = " + Alternatives(callsigns) + ";\n";
    rules += "<trigger> = " + Alternatives(triggers) + ";\n";
    if (!fillers.empty()) rules += "<fill> = " + Alternatives(fillers) + ";\n";
    // NumberRange refers to <digit> only when all ten digit words exist, so no path names this
    // rule while it is undefined.
    if (const std::string digit = NumberRange(0, 9, 1, digitWords); !digit.empty()) rules += "<digit> = " + digit + ";\n";
    rules += "<order> = <callsign> <orders> <trigger>;\n<orders> = ";
    for (std::size_t i = 0; i < paths.size(); ++i) rules += (i ? "\n    | " : "") + paths[i];
    rules += ";\n";
    return rules;
}

}  // namespace

Grammar BuildGrammar(const std::vector<std::string>& vocabulary,
                     const std::function<bool(std::string_view word)>& inDictionary) {
    // Goes through the same builder with default-made orders, so both overloads filter and sort
    // phrases alike.
    return BuildGrammar(vocabulary, PhraseGrammar{}, inDictionary);
}

// Builds the grammar text from scratch and touches no decoder; the dictionary is reached only
// through inDictionary. Sets make the result independent of the vocabulary's order and of
// duplicates.
Grammar BuildGrammar(const std::vector<std::string>& vocabulary, const PhraseGrammar& orders,
                     const std::function<bool(std::string_view word)>& inDictionary) {
    Grammar g;
    std::set<std::string> kept;
    std::set<std::string> dropped;
    for (const std::string& phrase : vocabulary) {
        if (const std::optional<std::string> said = Sayable(phrase, inDictionary)) kept.insert(*said);
        else if (!phrase.empty()) dropped.insert(phrase);
    }
    std::set<std::string> used;
    // Must run before leftOut is filled, as it adds its own unsayable phrases to dropped, and
    // before the free path is sorted out, which needs used.
    const std::string orderRules = orders.empty() ? std::string() : OrderRules(orders, inDictionary, dropped, used);
    g.phrases.assign(kept.begin(), kept.end());
    g.leftOut.assign(dropped.begin(), dropped.end());
    g.orders = !orderRules.empty();
    // Beside whole orders, the free path holds only what is no part of one (dialogue answers,
    // other words), so a callsign, an order or a digit is heard inside a whole order or not at
    // all: a square off the map or half said cannot be heard.
    std::vector<std::string> free;
    for (const std::string& phrase : g.phrases) {
        if (!g.orders || !used.count(phrase)) free.push_back(phrase);
    }
    // Nothing can be heard: jsgf stays empty, while leftOut still tells the caller which phrases
    // were refused.
    if (free.empty() && !g.orders) return g;
    g.jsgf = "#JSGF V1.0;\ngrammar vocabulary;\n";
    if (!g.orders) {
        // Any sequence of the phrases: players put callsigns, orders, words and numbers in the
        // order they like, and the game looks for each inside the phrase.
        g.jsgf += "public <utterance> = <phrase>+;\n";
    } else if (free.empty()) {
        g.jsgf += "public <utterance> = <order>;\n";
    } else {
        // The free path may end in the trigger too, so a dialogue answer can be closed the way an
        // order is. <trigger> is defined in orderRules, appended below.
        g.jsgf += "public <utterance> = <order> | <phrase>+ [<trigger>];\n";
    }
    g.jsgf += orderRules;
    if (free.empty()) return g;
    g.jsgf += "<phrase> = ";
    for (std::size_t i = 0; i < free.size(); ++i) {
        if (i) g.jsgf += "\n    | ";
        g.jsgf += free[i];
    }
    g.jsgf += ";\n";
    return g;
}

// Walks the compiled grammar as a state machine, following all matching paths at once, with no
// sound or decoder involved. Text that does not parse, or has no public rule, accepts nothing.
bool GrammarAccepts(const std::string& jsgf, std::string_view words) {
    jsgf_t* grammar = jsgf_parse_string(jsgf.c_str(), nullptr);
    jsgf_rule_t* rule = grammar ? jsgf_get_public_rule(grammar) : nullptr;
    // The compiler needs a log table for the weights of the transitions; they play no part in
    // whether words are accepted.
    logmath_t* lmath = logmath_init(1.0001, 0, 0);
    fsg_model_t* fsg = rule ? jsgf_build_fsg(grammar, rule, lmath, 1.0f) : nullptr;
    bool accepted = false;
    if (fsg) {
        // The states reached so far, closed over the empty transitions.
        const auto close = [fsg](std::set<int> states) {
            std::vector<int> todo(states.begin(), states.end());
            while (!todo.empty()) {
                const int at = todo.back();
                todo.pop_back();
                for (fsg_arciter_t* it = fsg_model_arcs(fsg, at); it; it = fsg_arciter_next(it)) {
                    const fsg_link_t* link = fsg_arciter_get(it);
                    // A negative word id marks an empty transition. A state is queued only when it
                    // is new to the set, so loops such as <phrase>+ come to an end.
                    if (fsg_link_wid(link) < 0 && states.insert(fsg_link_to_state(link)).second)
                        todo.push_back(fsg_link_to_state(link));
                }
            }
            return states;
        };
        std::set<int> states = close({fsg_model_start_state(fsg)});
        for (const std::string& word : Words(words)) {
            std::set<int> next;
            for (const int at : states) {
                // The loop runs to its end, where fsg_arciter_next frees the iterator; leaving it
                // early would need fsg_arciter_free.
                for (fsg_arciter_t* it = fsg_model_arcs(fsg, at); it; it = fsg_arciter_next(it)) {
                    const fsg_link_t* link = fsg_arciter_get(it);
                    if (fsg_link_wid(link) >= 0 && word == fsg_model_word_str(fsg, fsg_link_wid(link)))
                        next.insert(fsg_link_to_state(link));
                }
            }
            // A word that fits nowhere leaves the set empty, and it stays empty for all later
            // words.
            states = close(std::move(next));
        }
        // The final state must be among those reached after the last word, so the beginning of an
        // order alone is refused.
        accepted = states.count(fsg_model_final_state(fsg)) > 0;
        fsg_model_free(fsg);
    }
    logmath_free(lmath);
    if (grammar) jsgf_grammar_free(grammar);
    return accepted;
}

// Returns a reference to one of its arguments, so the result must not outlive them.
const PassResult& ChooseFinalPass(const PassResult& running, const PassResult& second) {
    if (second.text.empty()) return running;
    // A pass that heard nothing has no score to compare.
    if (running.text.empty()) return second;
    // Scores are logarithmic and higher is better: -5000 beats -5200. A tie goes to the second
    // pass.
    return second.score < running.score ? running : second;
}

// Holds back the last word until the hypothesis has stayed the same for settleSamples_, since the
// decoder often still changes it. A fresh "bravo two move" yields "bravo two" first and the full
// text once it has settled. An empty return means there is nothing new to report.
std::string PartialResults::Next(const std::string& hypothesis, std::size_t heardSamples) {
    if (hypothesis != hypothesis_) {
        hypothesis_ = hypothesis;
        since_ = heardSamples;
    }
    std::string text = hypothesis;
    // The subtraction is unsigned, so heardSamples must not run backwards; a count that restarts
    // at zero needs Reset as well.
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

    // Either pointer may be null, as Load can fail before or after the configuration is made.
    ~Decoder() {
        if (ps) ps_free(ps);
        if (config) cmd_ln_free_r(config);
    }

    // Cheap after the first call: success returns at once, and a failure is remembered, so a
    // broken model is not read again for every recording.
    bool Load(const SphinxConfig& c) {
        if (ps) return true;
        if (!loadError.empty()) return false;
        namespace fs = std::filesystem;
        std::error_code ec;
        // The overloads with an error code return false for an unreadable path instead of
        // throwing.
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
        const std::string lw = fmt::format("{}", c.languageWeight);
        // The option list ends with the null pointer. The sample rate is written out here and must
        // match kSampleRate, at which all audio arrives; the one beam setting serves both the
        // state and the phone beam.
        config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", c.model.c_str(), "-dict", c.dictionary.c_str(),
                             "-samprate", "16000", "-silprob", silprob.c_str(), "-wip", wip.c_str(), "-beam",
                             beam.c_str(), "-pbeam", beam.c_str(), "-topn", topN.c_str(), "-lw", lw.c_str(),
                             "-remove_silence", c.removeSilence ? "yes" : "no", "-logfn", "/dev/null", nullptr);
        if (config) ps = ps_init(config);
        if (!ps) {
            loadError = fmt::format("the speech model at '{}' could not be loaded", c.model);
            return false;
        }
        return true;
    }

    bool InDictionary(std::string_view word) {
        const std::string w(word);
        // Needs a loaded decoder. The pronunciation comes back as a fresh string that the caller
        // has to free.
        char* pron = ps_lookup_word(ps, w.c_str());
        if (!pron) return false;
        ckd_free(pron);
        return true;
    }

    // Needs a loaded decoder for the dictionary and the log table. grammarReady drops first and
    // rises only at the very end, so each early return leaves a reason in grammarError and Prepare
    // refuses to record.
    void Rebuild(const std::vector<std::string>& vocabulary, const PhraseGrammar& orders, bool wholeOrders) {
        grammar = BuildGrammar(vocabulary, wholeOrders ? orders : PhraseGrammar{},
                               [this](std::string_view w) { return InDictionary(w); });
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
        // Setting the grammar under the same name replaces the earlier one. The decoder holds its
        // own reference, so the model can be released below whether this worked or not.
        const bool set = fsg && ps_set_fsg(ps, "vocabulary", fsg) >= 0 && ps_set_search(ps, "vocabulary") >= 0;
        if (fsg) fsg_model_free(fsg);
        if (jsgf) jsgf_grammar_free(jsgf);
        if (!set) {
            grammarError = "the grammar of the vocabulary was refused";
            return;
        }
        grammarReady = true;
    }

    std::string Hypothesis() { return Pass().text; }
    PassResult Pass() {
        PassResult result;
        // Null when nothing was recognised. The text belongs to the decoder, so it is copied
        // before the decoder runs on.
        const char* hyp = ps_get_hyp(ps, &result.score);
        if (hyp) result.text = hyp;
        return result;
    }
};

// An open microphone. SDL's audio thread appends samples through Callback, and the frame collects
// them through Take; the mutex guards samples and nothing else.
struct SphinxSpeechServer::Capture {
    SDL_AudioDeviceID device = 0;
    std::mutex mutex;
    // Mono float samples at the device's rate, taken each frame and turned into 16 kHz.
    std::vector<float> samples;
    // Made in Open, once the device's rate is known, and used by Take alone, outside the lock.
    // Take therefore needs an Open that succeeded.
    std::optional<Resampler> resampler;

    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* c = static_cast<Capture*>(self);
        const auto* data = reinterpret_cast<const float*>(stream);
        const std::lock_guard lock(c->mutex);
        // The size comes in bytes: 1024 mono samples arrive as 4096. Open allows only the rate to
        // differ, so the data is sure to be mono float.
        c->samples.insert(c->samples.end(), data, data + bytes / static_cast<int>(sizeof(float)));
        if (c->samples.size() > kMaxCaptureSamples)
            c->samples.erase(c->samples.begin(), c->samples.end() - static_cast<std::ptrdiff_t>(kMaxCaptureSamples));
    }

    bool Open(std::string& error) {
        // SDL counts these calls. Each successful one is paired with a quit, either below when the
        // device does not open or in the destructor.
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
        // SDL opens devices paused; no callback runs before this.
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    std::vector<std::int16_t> Take() {
        std::vector<float> taken;
        {
            const std::lock_guard lock(mutex);
            // Swapping keeps the lock short: the slow resampling happens after it, so the audio
            // thread is not held up.
            taken.swap(samples);
        }
        std::vector<std::int16_t> out;
        resampler->Feed(taken, out);
        return out;
    }

    ~Capture() {
        if (device) {
            // Closing waits for a running callback, so samples and mutex are no longer in use when
            // they are destroyed after this body.
            SDL_CloseAudioDevice(device);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
};

SphinxSpeechServer::SphinxSpeechServer(SphinxConfig config)
    : config_(std::move(config)), decoder_(std::make_unique<Decoder>()) {}

SphinxSpeechServer::~SphinxSpeechServer() {
    // The destructor stands here because Decoder and Capture are complete types only in this file.
    capture_.reset();
    decoder_.reset();
}

// There is no permission to ask for, so the answer is posted at once. Whether a microphone opens
// shows only in Prepare.
void SphinxSpeechServer::RequestAccess() {
    Message m;
    m.kind = MessageKind::AuthorizationStatusFetched;
    m.status = AuthorizationStatus::Authorized;
    Post(std::move(m));
}

const Grammar& SphinxSpeechServer::grammar() const { return decoder_->grammar; }

// Brings everything a recording needs into place, in a fixed order: the model first, since
// building the grammar looks words up in it, and the sound source last, so a bad grammar never
// opens the microphone.
bool SphinxSpeechServer::Prepare(std::string& error) {
    if (!decoder_->Load(config_)) {
        error = decoder_->loadError;
        return false;
    }
    if (grammarDirty_) {
        decoder_->Rebuild(vocabulary(), phraseGrammar(), config_.wholeOrders);
        // Cleared even when the grammar was refused: later calls report the stored reason until
        // the vocabulary is marked as changed again.
        grammarDirty_ = false;
    }
    if (!decoder_->grammarReady) {
        error = decoder_->grammarError;
        return false;
    }
    // A voice file takes precedence over the microphone. With neither, the recording still starts
    // and hears nothing.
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
            // A failed read is tried again at the next recording, while a good file is read once.
            wavRead_ = false;
            return false;
        }
    }
    return true;
}

// Does nothing while a recording runs. On failure it posts the reason and leaves no microphone
// open. wavPosition_ is not reset, so a further recording goes on in the voice file where the last
// one stopped.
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
    // The count and partials_ restart together, because Next measures time by this count.
    heardSamples_ = 0;
    partials_.Reset();
    pendingSamples_ = 0.0;
}

void SphinxSpeechServer::Fail(MessageKind kind, std::string text) {
    // Only a started utterance may be ended; without this the next ps_start_utt would be refused.
    if (recording_) ps_end_utt(decoder_->ps);
    recording_ = false;
    capture_.reset();
    ClearTypedText();
    PostText(kind, std::move(text));
}

void SphinxSpeechServer::Hear(std::span<const std::int16_t> samples) {
    if (!recording_ || samples.empty()) return;
    // The copy serves the second pass in StopIfRecording. A block that would exceed 60 s is not
    // stored, but the decoder still hears it.
    if (utterance_.size() + samples.size() <= kMaxUtteranceSamples)
        utterance_.insert(utterance_.end(), samples.begin(), samples.end());
    // The two flags: search right away, and this is only part of an utterance.
    if (ps_process_raw(decoder_->ps, samples.data(), samples.size(), FALSE, FALSE) < 0) {
        Fail(MessageKind::FailedDuringRecording, "the recogniser failed while listening");
        return;
    }
    heardSamples_ += samples.size();
    PostText(MessageKind::VoiceLevel, fmt::format("{}", Level(samples)));
    if (!reportPartials()) return;
    // Typed text is added after this call, so only the heard words decide what has settled and
    // what was already sent.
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
    // Plays the voice file at the speed of the frames and carries fractions over. At 60 frames a
    // second 266.67 samples are due, so blocks of 266 and 267 take turns and no time is lost.
    pendingSamples_ += std::max(0.0f, seconds) * static_cast<double>(kSampleRate);
    const auto wanted = static_cast<std::size_t>(pendingSamples_);
    pendingSamples_ -= static_cast<double>(wanted);
    // At the end of the file n becomes 0; the recording stays open, without sound, until it is
    // stopped.
    const std::size_t n = std::min(wanted, wav_.size() - wavPosition_);
    if (n == 0) return;
    const std::span<const std::int16_t> block(wav_.data() + wavPosition_, n);
    wavPosition_ += n;
    Hear(block);
}

void SphinxSpeechServer::StopIfRecording() {
    if (!recording_) return;
    const auto stopped = std::chrono::steady_clock::now();
    recording_ = false;
    capture_.reset();
    ps_decoder_t* ps = decoder_->ps;
    // A quiet tail after the last sound: a grammar of whole orders ends only once its trigger
    // word has been left, and a recording (a voice file above all) may stop right after it.
    // A faint hiss rather than zeros, which the feature extraction cannot take the log of.
    std::vector<std::int16_t> tail(kSampleRate * 3 / 10);
    std::uint32_t seed = 12345;
    for (std::int16_t& t : tail) {
        seed = seed * 1664525u + 1013904223u;
        // The top three bits give 0 to 7, shifted to -4 to 3. The fixed seed makes the tail the
        // same every time, so a voice file gives repeatable results.
        t = static_cast<std::int16_t>(static_cast<int>(seed >> 29) - 4);
    }
    ps_process_raw(ps, tail.data(), tail.size(), FALSE, FALSE);
    if (!utterance_.empty() && utterance_.size() + tail.size() <= kMaxUtteranceSamples)
        utterance_.insert(utterance_.end(), tail.begin(), tail.end());
    // The final hypothesis can be read only after the utterance has ended, as that completes the
    // search.
    ps_end_utt(ps);
    const PassResult running = decoder_->Pass();
    std::string text = running.text;
    // The running pass normalises the sound with what it has learnt of the speaker so far, which
    // at the first recording is only the model's prior: that one is decoded once more as a whole,
    // with its own statistics. Later recordings hear as well in the running pass (and the final
    // result follows at once).
    if (!adapted_ && !utterance_.empty() && utterance_.size() < kMaxUtteranceSamples && ps_start_utt(ps) >= 0) {
        // The last flag hands over the recording as one full utterance, which lets the decoder
        // normalise over all of it.
        const bool decoded = ps_process_raw(ps, utterance_.data(), utterance_.size(), FALSE, TRUE) >= 0;
        ps_end_utt(ps);
        // The temporary second result lives until the end of this statement, and its text is
        // copied before then. If decoding failed, the running text stands.
        if (decoded) text = ChooseFinalPass(running, decoder_->Pass()).text;
    }
    // Any recording with sound counts, whether or not the second pass was run.
    if (!utterance_.empty()) adapted_ = true;
    utterance_.clear();
    if (!typedText().empty()) text = text.empty() ? typedText() : text + " " + typedText();
    ClearTypedText();
    Debug::Log(fmt::format("speech: final result after {:.0f} ms",
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stopped).count()));
    // When nothing was heard or typed, no final result is posted at all.
    if (!text.empty()) PostText(MessageKind::GotFinalResult, std::move(text));
}

bool SphinxSpeechServer::MicrophoneExists() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const int devices = SDL_GetNumAudioDevices(1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL answers -1 when it cannot list the devices; that counts as a microphone, since opening
    // one may still work.
    return devices != 0;
}

// Returns the whole file as 16 kHz mono. On any refusal the result is empty and error is set, and
// Prepare goes by error alone.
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
    // Fewer samples than channels, such as one sample in a stereo file, make no whole frame.
    if (frames == 0) {
        error = fmt::format("the WAV file '{}' holds no sound", file);
        return {};
    }
    // Counted in frames at the file's own rate, so the limit is in seconds whatever the channels.
    // Both factors are widened first to keep the product from overflowing.
    if (frames > static_cast<std::size_t>(kMaxWavSeconds) * static_cast<std::size_t>(clip->frequency)) {
        error = fmt::format("the WAV file '{}' is longer than {} s", file, kMaxWavSeconds);
        return {};
    }
    // Mono: the mean of the channels.
    const auto channels = static_cast<std::size_t>(clip->channels);
    std::vector<float> mono(clip->samples.size() / channels);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        float sum = 0.0f;
        // Samples are interleaved: channel c of frame i lies at i * channels + c. A stereo frame
        // of 0.5 and 0.1 becomes 0.3.
        for (std::size_t c = 0; c < channels; ++c) sum += clip->samples[i * channels + c];
        mono[i] = sum / static_cast<float>(channels);
    }
    std::vector<std::int16_t> out;
    Resampler resampler(clip->frequency);
    resampler.Feed(mono, out);
    // The file ends here, so the outputs still waiting for following samples are pushed out; a
    // microphone stream in Take has no such end.
    resampler.Flush(out);
    return out;
}

}  // namespace engine::speech
