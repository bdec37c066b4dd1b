// One redraw of the voice waveform (a full clear of 500 x 100 pixels, 2048 noise samples plotted,
// the texture applied), as it runs 20 times a second while the player records: at silence (the
// flat line) and at full scale. Goal: under 0.2 ms per redraw.
#include <benchmark/benchmark.h>

#include "comms/voice/signal_waveform_display.h"
#include "comms/voice/voice_command_interpreter.h"
#include "comms/voice/voice_recording_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

void Redraw(benchmark::State& state) {
    engine::Engine engine;
    auto& voice = engine::GameObject::Create("Voice").AddComponent<game::VoiceCommandInterpreter>();
    voice.SetVoiceLevel(static_cast<float>(state.range(0)));
    game::VoiceRecordingController::IsRecording = true;
    auto& wave = engine::GameObject::Create("Wave").AddComponent<game::SignalWaveformDisplay>();
    wave.MakeTexture();
    for (auto _ : state) {
        wave.Redraw();
        benchmark::DoNotOptimize(wave.texture->GetPixels32().data());
    }
}
BENCHMARK(Redraw)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
