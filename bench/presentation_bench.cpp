// Presentation benchmarks: the demo frame drawn by the SDL driver's software renderer at
// 1280 x 720 with 200 unit markers with their labels and the HUD (goal: at most 4 ms a frame;
// with a route line for each and impact smoke, at most 5 ms),
// under a private X server the benchmark starts; and the audio mix of 16 playing sources for
// 10 ms of output (goal: at most 0.5 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "bench/demo_mission_setup.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mix.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/io/sprite.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/servers/servers.h"
#include "tests/support/xvfb.h"

namespace {

// Sets up a complete scene first and then times Servers::Draw() alone. The engine is not stepped
// inside the timed loop, so game logic stays out of the figure and the scene is not advanced
// between frames.
void BM_DemoFrameDrawn(benchmark::State& state) {
    // Declared before the engine and the window, because locals are destroyed in reverse order:
    // the X server object has to outlive the connection that the window holds to it.
    testing_support::Xvfb x;
    if (!x.ok()) {
        state.SkipWithError(x.error().c_str());
        return;
    }
    engine::Engine engine;
    std::string error;
    engine::sdl::WindowConfig config;
    config.audio = false;
    std::unique_ptr<engine::Servers> window = engine::sdl::OpenWindow(config, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Ownership passes to the engine here and `window` is null afterwards, so the code below
    // reaches the servers through Servers::Current().
    engine.SetServers(std::move(window));
    if (!bench_support::StartDemoMission(engine, state, 1)) return;
    engine.Step(60);  // the objectives list and the title are shown
    // 200 more markers over the map, in the demo's own marker sprite, each with its label.
    auto marker = engine::Assets().Load<engine::Sprite>("sprites/units/marker_friendly.png");
    const int markers = static_cast<int>(state.range(0));
    for (int i = 0; i < markers; ++i) {
        engine::GameObject& token = engine::GameObject::Create("Marker");
        // Twenty markers to a row, by integer division: i = 45 is column 5 of row 2, so x = 0.1 +
        // 3.8 * 5 / 19 = 1.1 and z = 0.1 + 3.8 * 2 / 9 = 0.94. With 200 markers both axes run from
        // 0.1 to 3.9; a larger count adds rows beyond 3.9.
        token.transform().SetPosition({0.1f + 3.8f * static_cast<float>(i % 20) / 19.0f, 0.01f,
                                       0.1f + 3.8f * static_cast<float>(i / 20) / 9.0f});
        // Turned about x so that the sprite lies flat in the xz plane, over which the markers are
        // spread.
        token.transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        token.transform().SetLocalScale({0.75f, 0.75f, 1});
        token.AddComponent<engine::SpriteRenderer>().sprite = marker;
        engine::GameObject& label = engine::GameObject::Create("Label", &token);
        // Relative to the marker, so the marker's scale applies: 0.13 * 0.75 = 0.0975 world units
        // to its side.
        label.transform().SetLocalPosition({0.13f, 0, 0});
        auto& text = label.AddComponent<engine::TextRenderer>();
        text.text = "Unit " + std::to_string(i + 1);
        text.characterSize = 0.085f / 0.75f;  // as the demo's, under the marker's scale
        text.color = engine::Color{0.08f, 0.2f, 0.47f, 1};
    }
    engine::Servers& servers = engine::Servers::Current();
    // One draw before the timed loop keeps the first frame's one-off work out of the measured
    // time.
    servers.Draw();
    for (auto _ : state) servers.Draw();
    // Counts from the last frame only, not totals over the iterations.
    state.counters["textures"] = servers.canvas().lastFrame().textures;
    state.counters["texts"] = servers.canvas().lastFrame().texts;
}
BENCHMARK(BM_DemoFrameDrawn)->Arg(200)->Unit(benchmark::kMillisecond);

// The same frame with the presentation's effects: every marker with a dashed route line of
// five points, and eight impacts' smoke and flash (about 240 puffs). Goal: at most 5 ms.
void BM_DemoFrameWithEffects(benchmark::State& state) {
    // Set-up and marker layout match BM_DemoFrameDrawn, so that the difference between the two
    // times comes from the routes and impacts. Keep the two in step when changing either.
    testing_support::Xvfb x;
    if (!x.ok()) {
        state.SkipWithError(x.error().c_str());
        return;
    }
    engine::Engine engine;
    std::string error;
    engine::sdl::WindowConfig config;
    config.audio = false;
    std::unique_ptr<engine::Servers> window = engine::sdl::OpenWindow(config, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.SetServers(std::move(window));
    if (!bench_support::StartDemoMission(engine, state, 1)) return;
    engine.Step(60);
    auto marker = engine::Assets().Load<engine::Sprite>("sprites/units/marker_friendly.png");
    const int markers = static_cast<int>(state.range(0));
    for (int i = 0; i < markers; ++i) {
        engine::GameObject& token = engine::GameObject::Create("Marker");
        const engine::Vector3 at{0.1f + 3.8f * static_cast<float>(i % 20) / 19.0f, 0.01f,
                                 0.1f + 3.8f * static_cast<float>(i / 20) / 9.0f};
        token.transform().SetPosition(at);
        token.transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        token.transform().SetLocalScale({0.75f, 0.75f, 1});
        token.AddComponent<engine::SpriteRenderer>().sprite = marker;
        engine::GameObject& label = engine::GameObject::Create("Label", &token);
        label.transform().SetLocalPosition({0.13f, 0, 0});
        auto& text = label.AddComponent<engine::TextRenderer>();
        text.text = "Unit " + std::to_string(i + 1);
        // Dividing by the marker's scale cancels it: 0.1133 * 0.75 gives 0.085 again.
        text.characterSize = 0.085f / 0.75f;
        text.color = engine::Color{0.08f, 0.2f, 0.47f, 1};
        // Unlike the label, the route has no parent: its points are built from the marker's world
        // position and must not be turned and scaled with the marker.
        auto& route = engine::GameObject::Create("Route").AddComponent<engine::LineRenderer>();
        route.positions = {at, at + engine::Vector3{0.1f, 0, 0.05f}, at + engine::Vector3{0.2f, 0, 0.02f},
                           at + engine::Vector3{0.3f, 0, 0.1f}, at + engine::Vector3{0.35f, 0, 0.2f}};
        route.width = 2;
        route.dashLength = 7;
        route.gapLength = 5;
        route.color = {0.16f, 0.36f, 0.86f, 0.85f};
    }
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& impact = engine::GameObject::Create("Impact");
        // A row along the middle of the map, x from 0.5 to 3.3, slightly higher than the markers
        // (0.02 against 0.01).
        impact.transform().SetPositionAndRotation({0.5f + 0.4f * static_cast<float>(i), 0.02f, 2.0f},
                                                  engine::Quaternion::Euler(90, 0, 0));
        // Two systems on the same object, 24 + 6 particles for each impact, which makes 240 over
        // the eight.
        for (const int burst : {24, 6}) {
            auto& p = impact.AddComponent<engine::ParticleSystem>();
            // Neither automatic start nor continuous emission: the particles come from the burst
            // alone, and Play() is called once all the settings are in place.
            p.playOnAwake = false;
            p.emitting = false;
            p.burstCount = burst;
            p.lifetime = 100.0f;  // they stay for the whole run
            p.speed = 0.05f;
            // Equal start and end sizes keep the drawn area of a puff from changing with its age.
            p.startSize = 0.05f;
            p.endSize = 0.05f;
            p.startColor = {0.32f, 0.3f, 0.27f, 0.85f};
            // Different for all 16 systems: the bursts of 24 get the even numbers 24 to 38, the
            // bursts of 6 get 6 to 20. Being fixed, they are also the same in every run.
            p.seed = static_cast<std::uint32_t>(i * 2 + burst);
            p.Play();
        }
    }
    engine::Servers& servers = engine::Servers::Current();
    servers.Draw();
    for (auto _ : state) servers.Draw();
    state.counters["textures"] = servers.canvas().lastFrame().textures;
    state.counters["lines"] = servers.canvas().lastFrame().lines;
}
BENCHMARK(BM_DemoFrameWithEffects)->Arg(200)->Unit(benchmark::kMillisecond);

// Times AudioMix::Render() by itself, with no window or sound device opened here. The engine is
// needed because the sources are components of game objects.
void BM_AudioMix(benchmark::State& state) {
    engine::Engine engine;
    auto mixer = std::make_shared<engine::audio::AudioMixer>();
    mixer->groups = {"Master", "Music", "Effects", "Radio"};
    mixer->parameters = {{"MasterVolume", -3}, {"MusicVolume", -6}, {"EffectsVolume", 0}, {"RadioVolume", 0},
                         {"MusicLowpass", 2500}};
    mixer->bandPass = {{"Radio", 300, 3000}};
    engine::audio::AudioMix mix(48000);
    mix.SetMixer(mixer);
    const char* groups[] = {"Music", "Effects", "Radio", ""};
    std::vector<engine::audio::AudioSource*> sources;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto clip = std::make_shared<engine::audio::AudioClip>();
        // Differs from the mix's 48000 on purpose of load: even at pitch 1 (i = 5) a source
        // advances 44100 / 48000 = 0.919 clip frames per output frame, so samples have to be
        // converted.
        clip->frequency = 44100;
        // Even sources are mono and odd ones stereo. As the groups repeat every four, Music and
        // Radio get the mono clips.
        clip->channels = 1 + i % 2;
        clip->samples.resize(static_cast<std::size_t>(clip->channels) * 44100);
        for (std::size_t k = 0; k < clip->samples.size(); ++k)
            clip->samples[k] = 0.2f * std::sin(2.0f * std::numbers::pi_v<float> * (200.0f + 50.0f * static_cast<float>(i)) *
                                               static_cast<float>(k) / 44100.0f);
        auto& source = engine::GameObject::Create("Source").AddComponent<engine::audio::AudioSource>();
        source.clip = clip;
        // A clip lasts one second and each iteration uses about 10 ms of it, so without looping
        // the source at pitch 1.5 would run out after some 67 iterations and the load would shrink
        // during the run.
        source.loop = true;
        source.pitch = 0.75f + 0.05f * static_cast<float>(i);
        source.outputAudioMixerGroup = groups[i % 4];
        source.Play();
        // Borrowed pointers: the components belong to their game objects, which must stay alive
        // until the last Render().
        sources.push_back(&source);
    }
    // The 480 follows from the rate given to AudioMix above (48000 * 0.01); change them together.
    std::vector<float> out(480 * 2);  // 10 ms of stereo at 48 kHz
    for (auto _ : state) {
        mix.Render(sources, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AudioMix)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
