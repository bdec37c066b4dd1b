// Video: the headless probe of a clip's container, and decoding and presenting the 1280 x 720
// briefing clip at 30 pictures a second in real time (main-thread time per frame, and the
// pictures the decoder could not deliver in time, as "dropped").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/drivers/ffmpeg/ffmpeg_probe.h"
#include "platform/drivers/ffmpeg/ffmpeg_video_server.h"
#include "platform/io/texture2d.h"

namespace {

const std::string kBriefing = std::string(CALLSIGN_SOURCE_DIR) + "/data/video/briefing_demo.webm";

void BM_ProbeClip(benchmark::State& state) {
    for (auto _ : state) {
        auto info = engine::ffmpeg::ProbeClip(kBriefing);
        benchmark::DoNotOptimize(info);
        if (!info) state.SkipWithError(info.error().c_str());
    }
}
BENCHMARK(BM_ProbeClip)->Unit(benchmark::kMillisecond);

void BM_PresentBriefingAt30(benchmark::State& state) {
    engine::ffmpeg::FfmpegVideoServer server;
    std::string error;
    std::unique_ptr<engine::VideoStream> stream = server.Open(kBriefing, error);
    if (!stream) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Texture2D texture;
    const auto period = std::chrono::microseconds(33333);
    const auto start = std::chrono::steady_clock::now();
    std::int64_t frame = 0;
    std::int64_t shown = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        // The frame's main-thread work: the picture due at its time into the texture.
        const double seconds = static_cast<double>(frame) / 30.0;
        if (seconds >= stream->info().duration) {
            stream->Seek(0.0);
            frame = 0;
        }
        shown += stream->Present(seconds, texture) ? 1 : 0;
        ++frame;
        state.PauseTiming();
        std::this_thread::sleep_until(start + period * ++ticks);
        state.ResumeTiming();
    }
    state.counters["dropped"] = static_cast<double>(stream->droppedFrames());
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_PresentBriefingAt30)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
