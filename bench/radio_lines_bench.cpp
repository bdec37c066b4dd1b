// The start-up import of the demo's radio tables with a warm clip cache (goal: under 20 ms), and
// the speech of every demo line from a cold cache (lines per second, and the total).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/register_game_types.h"
#include "comms/messages/lines_importer.h"
#include "platform/audio/speech_synthesizer.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/io/application.h"

namespace {

const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

// Loads the importer (which makes the line assets) and imports the three demo tables.
void ImportDemoTables() {
    engine::Assets().Clear();
    auto importer = engine::Assets().Load<game::LinesImporter>(game::LinesImporter::kDefaultPath);
    for (const char* file : {"radio_groups_en.csv", "radio_groups_pl.csv", "radio_direct.csv"}) {
        importer->ImportFile(kData + "/streaming/radio/" + file);
    }
}

struct Setup {
    Setup(const std::string& cache) {
        engine.SetDataPath(kData);
        engine::Application::SetTemporaryCachePath(cache);
        game::RegisterGameTypes();
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~Setup() {
        engine::Debug::SetSink({});
        engine::Application::ResetToDefaults();
    }
    engine::Engine engine;
};

const std::string kBenchCache = (std::filesystem::temp_directory_path() / "callsign-bench-speech").string();

void BM_ImportDemoRadioTablesWarm(benchmark::State& state) {
    Setup setup(kBenchCache);
    ImportDemoTables();  // warms the cache
    engine::audio::SpeechSynthesizer::ResetCounters();
    for (auto _ : state) ImportDemoTables();
    const auto c = engine::audio::SpeechSynthesizer::counters();
    state.counters["lines"] = static_cast<double>(c.cacheHits + c.synthesised) / static_cast<double>(state.iterations());
    state.counters["synthesised"] = c.synthesised;
}
BENCHMARK(BM_ImportDemoRadioTablesWarm)->Unit(benchmark::kMillisecond);

void BM_SpeakEveryDemoLineCold(benchmark::State& state) {
    const std::string cache = kBenchCache + "-cold";
    Setup setup(cache);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(cache);
        engine::audio::SpeechSynthesizer::ResetCounters();
        state.ResumeTiming();
        ImportDemoTables();
    }
    const auto c = engine::audio::SpeechSynthesizer::counters();
    state.counters["lines"] = c.synthesised;
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(c.synthesised) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_SpeakEveryDemoLineCold)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
