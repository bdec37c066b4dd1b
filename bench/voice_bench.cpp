// Recognition on synthetic speech, judged by the game: the demo mission runs with the offline
// recogniser, whose grammar is the vocabulary the mission's voice interpreter hands over.
// Phrases in the shapes players use (callsign, order, words, grid digits, trigger) are spoken by
// espeak-ng in three voices at two rates and fed to the recogniser as the frames of a 60 Hz game
// would hand the audio over; recording stops at the end of the audio. The partial results and
// the final result go to the interpreter as in play, and the order the panel sends is compared
// with the order the phrase's own text sends when it arrives word by word, as from a recogniser
// that never errs.
//
// Reported: right_pct, the share of phrases whose recognised speech makes the panel send the
// order the phrase means; exact_pct, the share heard word for word; the time from the end of the
// audio to the final result (median and 95th percentile). The misses, the phrases the game does
// not act on and the figures of each voice go to standard error.
//
//     build/bench/bench/voice_bench
//
// Each phrase is spoken by one voice in turn; VOICE_BENCH_ALL=1 has every voice speak every
// phrase. VOICE_BENCH_VOICES="en-us+klatt:140,en-us+klatt2:175" names other voices (espeak-ng
// voice and variant, words per minute). The recogniser keeps what it learnt of the speaker's
// sound from one phrase to the next, as in a game; VOICE_BENCH_FRESH=1 gives every phrase a new
// one, the first phrase of a game. VOICE_SILPROB and VOICE_WIP override two decoder settings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

// Phrases in the shapes players use, fixed by the seed.
std::vector<std::string> Phrases(const std::vector<std::string>& callsigns, const std::string& trigger, int count) {
    std::mt19937 rng(7);
    auto pick = [&rng](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? " " : "") + pick(kDigits);
        return s;
    };
    const std::vector<std::string> plain = {"status", "position", "contacts", "situation", "stop", "say again",
                                            "open fire", "engage attackers"};
    const std::vector<std::string> speeds = {"normal", "fast", "slow"};
    const std::vector<std::string> directions = {"north", "south", "east", "west"};
    const std::vector<std::string> modes = {"hold fire", "fire at will"};
    const std::vector<std::string> holds = {"move", "halt"};
    std::vector<std::string> out;
    for (int i = 0; static_cast<int>(out.size()) < count; ++i) {
        const std::string cs = pick(callsigns);
        std::string p;
        switch (i % 8) {
            case 0: p = cs + " " + pick(plain); break;
            case 1: p = cs + " move to square " + digits(6); break;
            case 2: p = cs + " move to square " + digits(6) + " " + pick(speeds); break;
            case 3: p = cs + " move to point " + digits(1); break;
            case 4: p = cs + " move one square " + pick(directions); break;
            case 5: p = cs + " mode " + pick(modes); break;
            case 6: p = cs + " fire mission " + digits(6); break;
            case 7: p = cs + " hold or move " + pick(holds); break;
        }
        out.push_back(p + " " + trigger);
    }
    return out;
}

struct Voice {
    std::string name;
    int rate;
};

// Three klatt voices at two rates unless VOICE_BENCH_VOICES="en-us+m3:150,en-gb:170" says
// otherwise. (espeak-ng's plain voices are far from what the model was trained on: most of their
// phrases are lost.)
std::vector<Voice> Voices() {
    std::vector<Voice> voices = {{"en-us+klatt", 140}, {"en-us+klatt", 175}, {"en-us+klatt2", 140},
                                 {"en-us+klatt2", 175}, {"en-us+klatt4", 140}, {"en-us+klatt4", 175}};
    const char* given = std::getenv("VOICE_BENCH_VOICES");
    if (!given) return voices;
    voices.clear();
    std::string item;
    for (const char* c = given;; ++c) {
        if (*c == ',' || *c == '\0') {
            const std::size_t colon = item.find(':');
            if (colon != std::string::npos) voices.push_back({item.substr(0, colon), std::atoi(item.c_str() + colon + 1)});
            item.clear();
            if (*c == '\0') break;
        } else {
            item += *c;
        }
    }
    return voices;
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

void BM_RecogniseSyntheticPhrases(benchmark::State& state) {
    const bool all = std::getenv("VOICE_BENCH_ALL") != nullptr;
    const bool fresh = std::getenv("VOICE_BENCH_FRESH") != nullptr;
    const std::vector<Voice> voices = Voices();
    engine::speech::SphinxConfig config;
    config.microphone = false;
    if (const char* e = std::getenv("VOICE_SILPROB")) config.silenceProbability = std::atof(e);
    if (const char* e = std::getenv("VOICE_WIP")) config.wordInsertionPenalty = std::atof(e);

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
    std::vector<std::string> callsigns;
    for (const auto& group : interpreter.callsignGroups) {
        if (!group.empty()) callsigns.push_back(group.front());
    }
    if (callsigns.empty() || interpreter.triggerPhrases.empty()) {
        state.SkipWithError("the demo mission's interpreter has no callsigns or no trigger phrase");
        return;
    }
    const std::vector<std::string> phrases = Phrases(callsigns, interpreter.triggerPhrases.front(), 108);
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
        auto owned = std::make_unique<SphinxSpeechServer>(config);
        owned->SetVocabulary(vocabulary);
        int right = 0;
        int exact = 0;
        int total = 0;
        std::vector<double> latencies;
        std::vector<int> rightBy(voices.size()), totalBy(voices.size());
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            if (!actedOn[i]) continue;
            for (std::size_t k = 0; k < voices.size(); ++k) {
                if (!all && k != i % voices.size()) continue;
                const Voice& voice = voices[k];
                const std::string wav = (dir / fmt::format("p{}_{}.wav", i, k)).string();
                if (!testing_support::SpeakToWav(phrases[i], voice.name, voice.rate, wav)) {
                    state.SkipWithError("espeak-ng cannot speak");
                    return;
                }
                std::string error;
                const std::vector<std::int16_t> audio = SphinxSpeechServer::ReadWav(wav, error);
                if (fresh) {
                    owned = std::make_unique<SphinxSpeechServer>(config);
                    owned->SetVocabulary(vocabulary);
                }
                SphinxSpeechServer& server = *owned;
                server.StartRecording(true);
                constexpr std::size_t kFrame = SphinxSpeechServer::kSampleRate / 60;
                for (std::size_t at = 0; at < audio.size(); at += kFrame)
                    server.Hear(std::span(audio).subspan(at, std::min(kFrame, audio.size() - at)));
                std::vector<std::string> partials;
                for (const Message& m : server.TakeMessages()) {
                    if (m.kind == MessageKind::GotPartialResult) partials.push_back(m.text);
                }
                const auto start = std::chrono::steady_clock::now();
                server.StopIfRecording();
                std::string final;
                for (const Message& m : server.TakeMessages()) {
                    if (m.kind == MessageKind::GotFinalResult) final = m.text;
                }
                latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                ++total;
                ++totalBy[k];
                exact += final == phrases[i];
                // The panel remembers some choices (the map point last offered), so the phrase's
                // own order is asked for right before.
                const std::string expected = meant(phrases[i]);
                if (SentOrder(partials, final) == expected) {
                    ++right;
                    ++rightBy[k];
                } else {
                    std::fprintf(stderr, "miss [%s %d] '%s' -> '%s' (partials: %s)\n", voice.name.c_str(), voice.rate,
                                 phrases[i].c_str(), final.c_str(), fmt::format("{}", fmt::join(partials, " / ")).c_str());
                }
            }
        }
        for (std::size_t k = 0; k < voices.size(); ++k)
            std::fprintf(stderr, "%s at %d wpm: %d of %d right\n", voices[k].name.c_str(), voices[k].rate, rightBy[k],
                         totalBy[k]);
        state.counters["phrases"] = total;
        state.counters["right_pct"] = 100.0 * right / std::max(1, total);
        state.counters["exact_pct"] = 100.0 * exact / std::max(1, total);
        state.counters["latency_median_ms"] = Percentile(latencies, 0.5);
        state.counters["latency_p95_ms"] = Percentile(latencies, 0.95);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RecogniseSyntheticPhrases)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
