// Recognition on synthetic speech: phrases of the demo mission's vocabulary in the shapes players
// use (callsign, order, words, grid digits, trigger), spoken by espeak-ng in three voices at two
// rates, fed to the offline recogniser as frames of audio, and stopped at the end of the audio.
// Reported: the share of phrases whose final result is the phrase, and the time from the end of
// the audio to the final result (median and 95th percentile). The misses and the figures of
// each voice go to standard error.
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
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/debug.h"
#include "platform/drivers/sphinx/sphinx_speech_server.h"
#include "tests/support/spoken_wav.h"

#ifndef CALLSIGN_SOURCE_DIR
#define CALLSIGN_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;
using engine::speech::Message;
using engine::speech::MessageKind;
using engine::speech::SphinxSpeechServer;

// The first (English) text of a text asset of the demo's content.
std::string Text(const std::string& asset) {
    std::ifstream in(std::string(CALLSIGN_SOURCE_DIR) + "/data/assets/texts/radio/" + asset + ".json");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("texts") || j["texts"].empty()) return {};
    return j["texts"][0].get<std::string>();
}

std::vector<std::string> TextsIn(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(std::string(CALLSIGN_SOURCE_DIR) + "/data/assets/texts/radio/" + folder)) {
        const std::string name = e.path().stem().string();
        if (folder == "callsigns" && name.find("_spoken") == std::string::npos) continue;
        out.push_back(Text(folder + "/" + name));
    }
    std::sort(out.begin(), out.end());
    return out;
}

const std::vector<std::string> kDigits = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const std::string kTrigger = "over";

struct Vocabulary {
    std::vector<std::string> callsigns = TextsIn("callsigns");
    std::vector<std::string> all;
    Vocabulary() {
        for (const char* folder : {"callsigns", "orders", "words"}) {
            for (const std::string& t : TextsIn(folder)) all.push_back(t);
        }
        all.insert(all.end(), kDigits.begin(), kDigits.end());
        all.push_back(kTrigger);
        all.push_back("alpha");
    }
};

// Phrases in the shapes players use, fixed by the seed.
std::vector<std::string> Phrases(const Vocabulary& v, int count) {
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
        const std::string cs = pick(v.callsigns);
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
        out.push_back(p + " " + kTrigger);
    }
    return out;
}

struct Voice {
    std::string name;
    int rate;
};
// VOICE_BENCH_VOICES="en-us+m3:150,en-gb:170" replaces the voices.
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

void BM_RecogniseSyntheticPhrases(benchmark::State& state) {
    engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    const Vocabulary vocabulary;
    const std::vector<std::string> phrases = Phrases(vocabulary, 108);
    const fs::path dir = fs::temp_directory_path() / fmt::format("voice_bench_{}", ::getpid());
    fs::create_directories(dir);
    const bool all = std::getenv("VOICE_BENCH_ALL") != nullptr;
    const bool fresh = std::getenv("VOICE_BENCH_FRESH") != nullptr;
    const std::vector<Voice> kVoices = Voices();
    for (auto _ : state) {
        engine::speech::SphinxConfig config;
        config.microphone = false;
        if (const char* e = std::getenv("VOICE_SILPROB")) config.silenceProbability = std::atof(e);
        if (const char* e = std::getenv("VOICE_WIP")) config.wordInsertionPenalty = std::atof(e);
        auto owned = std::make_unique<SphinxSpeechServer>(config);
        owned->SetVocabulary(vocabulary.all);
        int right = 0;
        int total = 0;
        std::vector<double> latencies;
        std::vector<int> rightBy(kVoices.size()), totalBy(kVoices.size());
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            for (std::size_t k = 0; k < kVoices.size(); ++k) {
                if (!all && k != i % kVoices.size()) continue;
                const Voice& voice = kVoices[k];
                const std::string wav = (dir / fmt::format("p{}_{}.wav", i, k)).string();
                if (!testing_support::SpeakToWav(phrases[i], voice.name, voice.rate, wav)) {
                    state.SkipWithError("espeak-ng cannot speak");
                    return;
                }
                std::string error;
                const std::vector<std::int16_t> audio = SphinxSpeechServer::ReadWav(wav, error);
                if (fresh) {
                    owned = std::make_unique<SphinxSpeechServer>(config);
                    owned->SetVocabulary(vocabulary.all);
                }
                SphinxSpeechServer& server = *owned;
                // The audio arrives as the frames of a 60 Hz game would hand it over.
                server.StartRecording(true);
                constexpr std::size_t kFrame = SphinxSpeechServer::kSampleRate / 60;
                for (std::size_t at = 0; at < audio.size(); at += kFrame)
                    server.Hear(std::span(audio).subspan(at, std::min(kFrame, audio.size() - at)));
                server.TakeMessages();
                const auto start = std::chrono::steady_clock::now();
                server.StopIfRecording();
                std::string final;
                for (const Message& m : server.TakeMessages()) {
                    if (m.kind == MessageKind::GotFinalResult) final = m.text;
                }
                latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                ++total;
                ++totalBy[k];
                if (final == phrases[i]) ++right, ++rightBy[k];
                else std::fprintf(stderr, "miss [%s %d] '%s' -> '%s'\n", voice.name.c_str(), voice.rate, phrases[i].c_str(), final.c_str());
            }
        }
        for (std::size_t k = 0; k < kVoices.size(); ++k)
            std::fprintf(stderr, "%s at %d wpm: %d of %d right\n", kVoices[k].name.c_str(), kVoices[k].rate, rightBy[k], totalBy[k]);
        state.counters["phrases"] = total;
        state.counters["right_pct"] = 100.0 * right / std::max(1, total);
        state.counters["latency_median_ms"] = Percentile(latencies, 0.5);
        state.counters["latency_p95_ms"] = Percentile(latencies, 0.95);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RecogniseSyntheticPhrases)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
