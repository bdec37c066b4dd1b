// Recognition on synthetic speech, judged by the game: the demo mission runs with the offline
// recogniser, whose grammar is the one the mission's voice interpreter hands over. Phrases in
// the shapes players use (callsign, order, words, squares on the map, trigger) are spoken by
// espeak-ng and fed to the recogniser as the frames of a 60 Hz game would hand the audio over;
// recording stops at the end of the audio. The partial results and the final result go to the
// interpreter as in play, and the order the panel sends is compared with the order the phrase's
// own text sends when it arrives word by word, as from a recogniser that never errs.
//
// Two sets of voices, reported apart: the tuning voices (the decoder settings were chosen on
// them) and held-out voices of other genders, accents and variants, which nothing was tuned
// on. Every voice speaks at 140 and 200 words a minute, clean and with white noise 15 dB below
// the speech. Each set has a recogniser of its own, which keeps what it learnt of the speaker's
// sound from one phrase to the next, as in a game.
//
// Reported per set: right_pct, the share of phrases whose recognised speech makes the panel
// send the order the phrase means; wrong_pct, the share that sends another order (a phrase
// refused sends nothing and is neither); exact_pct, the share heard word for word; and the time
// from the end of the audio to the final result (median and 95th percentile). Each voice's
// figures, the misses and the phrases the game does not act on go to standard error.
//
//     build/bench/bench/voice_bench
//
// Each phrase is spoken by one condition (voice, rate, noise) of each set in turn;
// VOICE_BENCH_ALL=1 has every condition speak every phrase, VOICE_BENCH_PHRASES=N sets how many
// phrases (96). VOICE_BENCH_TUNING / VOICE_BENCH_HELDOUT="en-us+m3,en-gb" name other voices.
// VOICE_SILPROB, VOICE_WIP, VOICE_BEAM, VOICE_LW and VOICE_REMOVE_SILENCE (0 or 1) override
// decoder settings; VOICE_ANY_SEQUENCE=1 has the recogniser listen for any sequence of phrases
// instead of whole orders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "bench/demo_mission_setup.h"
#include "comms/airwaves_hub.h"
#include "comms/compose/order_entry.h"
#include "comms/messages/line_token.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_panel.h"
#include "comms/voice/voice_command_interpreter.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/drivers/sphinx/sphinx_speech_server.h"
#include "platform/servers/servers.h"
#include "tests/support/spoken_wav.h"

namespace {

namespace fs = std::filesystem;
using engine::speech::Message;
using engine::speech::MessageKind;
using engine::speech::SphinxSpeechServer;

const std::vector<std::string> kDigits = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

struct Square {
    int firstColumn = 0, lastColumn = 999, firstRow = 0, lastRow = 999;
};

// Phrases in the shapes players use, fixed by the seed; squares lie on the map.
std::vector<std::string> Phrases(const std::vector<std::string>& callsigns, const std::string& trigger, int count,
                                 const Square& map) {
    std::mt19937 rng(7);
    auto pick = [&rng](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? " " : "") + pick(kDigits);
        return s;
    };
    auto spell = [&](int number) {
        std::string s;
        for (const char c : fmt::format("{:03d}", number)) s += (s.empty() ? "" : " ") + kDigits[static_cast<std::size_t>(c - '0')];
        return s;
    };
    auto square = [&] {
        const int column = std::uniform_int_distribution<int>(map.firstColumn, map.lastColumn)(rng);
        const int row = std::uniform_int_distribution<int>(map.firstRow, map.lastRow)(rng);
        return spell(column) + " " + spell(row);
    };
    const std::vector<std::string> plain = {"status", "position", "contacts", "situation", "stop", "say again",
                                            "open fire", "engage attackers", "report position", "report status"};
    const std::vector<std::string> speeds = {"normal", "fast", "slow"};
    const std::vector<std::string> directions = {"north", "south", "east", "west"};
    const std::vector<std::string> modes = {"hold fire", "fire at will"};
    const std::vector<std::string> holds = {"move", "halt"};
    std::vector<std::string> out;
    for (int i = 0; static_cast<int>(out.size()) < count; ++i) {
        const std::string cs = pick(callsigns);
        std::string p;
        switch (i % 10) {
            case 0: p = cs + " " + pick(plain); break;
            case 1: p = cs + " move to square " + square(); break;
            case 2: p = cs + " move to square " + square() + " " + pick(speeds); break;
            case 3: p = cs + " move to point " + digits(1); break;
            case 4: p = cs + " move one square " + pick(directions); break;
            case 5: p = cs + " mode " + pick(modes); break;
            case 6: p = cs + " fire mission " + square(); break;
            case 7: p = cs + " hold or move " + pick(holds); break;
            case 8: p = cs + " halt"; break;
            case 9: p = cs + " move to grid square " + square(); break;
        }
        out.push_back(p + " " + trigger);
    }
    return out;
}

struct Voice {
    std::string name;
    int rate;
    bool noisy;
    std::string Label() const { return fmt::format("{} {} wpm {}", name, rate, noisy ? "15 dB" : "clean"); }
};

// The voices of a set at 140 and 200 words a minute, clean and noisy; given names
// ("en-us+m3,en-gb") replace the defaults.
std::vector<Voice> Voices(const char* variable, std::vector<std::string> names) {
    if (const char* given = std::getenv(variable)) {
        names.clear();
        std::string item;
        for (const char* c = given;; ++c) {
            if (*c == ',' || *c == '\0') {
                if (!item.empty()) names.push_back(item);
                item.clear();
                if (*c == '\0') break;
            } else {
                item += *c;
            }
        }
    }
    std::vector<Voice> voices;
    for (const std::string& name : names) {
        for (const int rate : {140, 200}) {
            for (const bool noisy : {false, true}) voices.push_back({name, rate, noisy});
        }
    }
    return voices;
}

// White noise snrDb below the speech: the speech's power is that of the samples louder than a
// hundredth of the loudest (the pauses around it left out).
void AddNoise(std::vector<std::int16_t>& audio, double snrDb, unsigned seed) {
    int peak = 1;
    for (const std::int16_t s : audio) peak = std::max(peak, std::abs(static_cast<int>(s)));
    double power = 0.0;
    std::size_t loud = 0;
    for (const std::int16_t s : audio) {
        if (std::abs(static_cast<int>(s)) * 100 < peak) continue;
        power += static_cast<double>(s) * s;
        ++loud;
    }
    if (loud == 0) return;
    const double sigma = std::sqrt(power / static_cast<double>(loud) / std::pow(10.0, snrDb / 10.0));
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, sigma);
    for (std::int16_t& s : audio) s = static_cast<std::int16_t>(std::clamp(s + noise(rng), -32768.0, 32767.0));
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// What the panel sent for the results of one recording: the command post's words of the queued
// order (its lines drawn with one seed, so equal orders read alike), empty when nothing was sent.
// The panel is busy meanwhile, so nothing is played, and it is left with nothing selected.
std::string SentOrder(const std::vector<std::string>& partials, const std::string& final) {
    game::RadioPanel& panel = *game::RadioPanel::instance;
    game::VoiceCommandInterpreter& interpreter = *game::VoiceCommandInterpreter::Instance;
    game::RadioNet::Get().onAir = true;
    for (const std::string& p : partials) interpreter.OnPartialPhrase(p);
    if (!final.empty()) interpreter.OnFinalPhrase(final);
    std::string said;
    if (!game::RadioNet::Get().sendQueue.empty()) {
        engine::Random::InitState(1);
        const std::shared_ptr<game::RadioMessage> message = game::AirwavesHub::GetComposer()->Compose(*game::RadioNet::Get().sendQueue.back());
        for (const auto& t : message ? message->tokens : game::RadioMessage::Tokens{}) {
            switch (t->type) {
                case game::TokenType::Word: said += t->WordText(); break;
                case game::TokenType::Number: said += game::LineToken::PickNumberWord(*t); break;
                case game::TokenType::LineWithMapPoint: said += fmt::format("{} {}", t->text, t->number); break;
                case game::TokenType::Line: said += t->text; break;
            }
            said += '|';
        }
        if (said.empty()) said = "(no words)";
    }
    game::RadioNet::Get().sendQueue.clear();
    panel.ResetSelection();
    panel.composing = false;
    game::RadioPanel::SetPendingDialog(nullptr);
    return said;
}

struct Tally {
    int right = 0, wrong = 0, exact = 0, total = 0;
    std::string Line() const {
        return fmt::format("{:3d} of {:3d} right ({:5.1f} %), {} wrong", right, total, 100.0 * right / std::max(1, total),
                           wrong);
    }
};

void BM_RecogniseSyntheticPhrases(benchmark::State& state) {
    const bool all = std::getenv("VOICE_BENCH_ALL") != nullptr;
    const int count = std::getenv("VOICE_BENCH_PHRASES") ? std::atoi(std::getenv("VOICE_BENCH_PHRASES")) : 96;
    struct Set {
        const char* name;
        std::vector<Voice> voices;
    };
    // Tuning: espeak-ng's klatt voices (American). Held out: another American male, an American
    // female and a British voice.
    const std::vector<Set> sets = {
        {"tuning", Voices("VOICE_BENCH_TUNING", {"en-us+klatt", "en-us+klatt2", "en-us+klatt4"})},
        {"heldout", Voices("VOICE_BENCH_HELDOUT", {"en-us+m3", "en-us+f2", "en-gb+klatt3"})},
    };
    engine::speech::SphinxConfig config;
    config.microphone = false;
    if (const char* e = std::getenv("VOICE_SILPROB")) config.silenceProbability = std::atof(e);
    if (const char* e = std::getenv("VOICE_WIP")) config.wordInsertionPenalty = std::atof(e);
    if (const char* e = std::getenv("VOICE_BEAM")) config.beam = std::atof(e);
    if (const char* e = std::getenv("VOICE_LW")) config.languageWeight = std::atof(e);
    if (const char* e = std::getenv("VOICE_REMOVE_SILENCE")) config.removeSilence = std::atoi(e) != 0;
    if (std::getenv("VOICE_ANY_SEQUENCE")) config.wholeOrders = false;

    engine::Engine engine;
    engine.servers().SetSpeech(std::make_unique<SphinxSpeechServer>(config));
    if (!bench_support::StartDemoMission(engine, state, 1)) return;
    engine.Step();  // the interpreter's Start hands its vocabulary to the recogniser
    if (!game::RadioPanel::instance || !game::VoiceCommandInterpreter::Instance || !game::AirwavesHub::GetComposer()) {
        state.SkipWithError("the demo mission has no radio panel, voice interpreter or message composer");
        return;
    }
    const game::VoiceCommandInterpreter& interpreter = *game::VoiceCommandInterpreter::Instance;
    const std::vector<std::string> vocabulary = engine.servers().speech().vocabulary();
    const engine::speech::PhraseGrammar grammar = engine.servers().speech().phraseGrammar();
    std::vector<std::string> callsigns;
    for (const auto& group : interpreter.callsignGroups) {
        if (!group.empty()) callsigns.push_back(group.front());
    }
    if (callsigns.empty() || interpreter.triggerPhrases.empty()) {
        state.SkipWithError("the demo mission's interpreter has no callsigns or no trigger phrase");
        return;
    }
    Square map;
    for (const auto& order : grammar.orders) {
        for (const auto& slot : order.slots) {
            if (slot.kind == engine::speech::PhraseGrammar::Slot::Kind::Square)
                map = {slot.firstColumn, slot.lastColumn, slot.firstRow, slot.lastRow};
        }
    }
    const std::vector<std::string> phrases = Phrases(callsigns, interpreter.triggerPhrases.front(), count, map);
    // What each phrase's own text sends, heard as a recogniser that never errs would hear it:
    // one more word in each partial result, then the whole.
    auto meant = [](const std::string& p) {
        std::vector<std::string> prefixes;
        for (std::size_t blank = p.find(' '); blank != std::string::npos; blank = p.find(' ', blank + 1))
            prefixes.push_back(p.substr(0, blank));
        prefixes.push_back(p);
        return SentOrder(prefixes, p);
    };
    std::vector<bool> actedOn;
    for (const std::string& p : phrases) {
        actedOn.push_back(!meant(p).empty());
        if (!actedOn.back()) std::fprintf(stderr, "the game does not act on '%s'\n", p.c_str());
    }

    const fs::path dir = fs::temp_directory_path() / fmt::format("voice_bench_{}", ::getpid());
    fs::create_directories(dir);
    for (auto _ : state) {
        std::vector<double> latencies;
        for (const Set& set : sets) {
            auto server = std::make_unique<SphinxSpeechServer>(config);
            server->SetVocabulary(vocabulary);
            server->SetGrammar(grammar);
            Tally sum;
            std::vector<Tally> byVoice(set.voices.size());
            std::vector<double> setLatencies;
            for (std::size_t i = 0; i < phrases.size(); ++i) {
                if (!actedOn[i]) continue;
                for (std::size_t k = 0; k < set.voices.size(); ++k) {
                    if (!all && k != i % set.voices.size()) continue;
                    const Voice& voice = set.voices[k];
                    const std::string wav = (dir / fmt::format("p{}_{}_{}.wav", set.name, i, k)).string();
                    if (!testing_support::SpeakToWav(phrases[i], voice.name, voice.rate, wav)) {
                        state.SkipWithError("espeak-ng cannot speak");
                        return;
                    }
                    std::string error;
                    std::vector<std::int16_t> audio = SphinxSpeechServer::ReadWav(wav, error);
                    fs::remove(wav);
                    if (voice.noisy) AddNoise(audio, 15.0, static_cast<unsigned>(i * 31 + k));
                    server->StartRecording(true);
                    constexpr std::size_t kFrame = SphinxSpeechServer::kSampleRate / 60;
                    for (std::size_t at = 0; at < audio.size(); at += kFrame)
                        server->Hear(std::span(audio).subspan(at, std::min(kFrame, audio.size() - at)));
                    std::vector<std::string> partials;
                    for (const Message& m : server->TakeMessages()) {
                        if (m.kind == MessageKind::GotPartialResult) partials.push_back(m.text);
                    }
                    const auto start = std::chrono::steady_clock::now();
                    server->StopIfRecording();
                    std::string final;
                    for (const Message& m : server->TakeMessages()) {
                        if (m.kind == MessageKind::GotFinalResult) final = m.text;
                    }
                    const double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                    latencies.push_back(ms);
                    setLatencies.push_back(ms);
                    // The panel remembers some choices (the map point last offered), so the
                    // phrase's own order is asked for right before.
                    const std::string expected = meant(phrases[i]);
                    const std::string sent = SentOrder(partials, final);
                    Tally& t = byVoice[k];
                    ++t.total;
                    t.exact += final == phrases[i];
                    if (sent == expected) {
                        ++t.right;
                    } else {
                        t.wrong += !sent.empty();
                        std::fprintf(stderr, "%s [%s] '%s' -> '%s'\n", sent.empty() ? "miss" : "WRONG",
                                     voice.Label().c_str(), phrases[i].c_str(), final.c_str());
                    }
                }
            }
            for (std::size_t k = 0; k < set.voices.size(); ++k) {
                const Tally& t = byVoice[k];
                std::fprintf(stderr, "%-8s %-30s %s\n", set.name, set.voices[k].Label().c_str(), t.Line().c_str());
                sum.right += t.right;
                sum.wrong += t.wrong;
                sum.exact += t.exact;
                sum.total += t.total;
            }
            std::fprintf(stderr, "%-8s %-30s %s, latency median %.0f ms\n", set.name, "all", sum.Line().c_str(),
                         Percentile(setLatencies, 0.5));
            const std::string prefix = set.name;
            state.counters[prefix + "_phrases"] = sum.total;
            state.counters[prefix + "_right_pct"] = 100.0 * sum.right / std::max(1, sum.total);
            state.counters[prefix + "_wrong_pct"] = 100.0 * sum.wrong / std::max(1, sum.total);
            state.counters[prefix + "_exact_pct"] = 100.0 * sum.exact / std::max(1, sum.total);
        }
        state.counters["latency_median_ms"] = Percentile(latencies, 0.5);
        state.counters["latency_p95_ms"] = Percentile(latencies, 0.95);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RecogniseSyntheticPhrases)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
