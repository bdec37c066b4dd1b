// The audio cases every audio driver must pass: a scene with the game's mixer layout (Master,
// Music, Radio with a 300 to 3,000 Hz band-pass) and one source playing a tone for a second;
// the driver's output is handed to a measure. Shared by the headless capture tests and the
// sound-device tests, which differ only in how they get the output back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/asset.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace audio_cases {

struct Tone {
    float frequency = 440.0f;
    float decibels = 0.0f;  // the Music group's volume
    float pitch = 1.0f;
    bool mute = false;
    std::string group = "Music";
};

inline constexpr float kAmplitude = 0.5f;
inline constexpr int kClipRate = 44100;

// A mono sine clip of two seconds.
inline std::shared_ptr<engine::audio::AudioClip> SineClip(float frequency) {
    auto clip = std::make_shared<engine::audio::AudioClip>();
    clip->frequency = kClipRate;
    clip->channels = 1;
    clip->samples.resize(2 * kClipRate);
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = kAmplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency *
                                                 static_cast<float>(i) / kClipRate);
    return clip;
}

inline void AddMixer(engine::Engine& engine, float musicDecibels) {
    auto mixer = std::make_shared<engine::audio::AudioMixer>();
    mixer->groups = {"Master", "Music", "Radio"};
    mixer->parameters = {{"MasterVolume", 0.0f}, {"MusicVolume", musicDecibels}, {"RadioVolume", 0.0f}};
    mixer->bandPass = {{"Radio", 300.0f, 3000.0f}};
    engine.assets().Add("audio/mixer", mixer);
}

// Plays the tone for one second of 60 Hz frames in the current engine (whose servers are set).
inline void PlayOneSecond(engine::Engine& engine, const Tone& tone) {
    AddMixer(engine, tone.decibels);
    auto& go = engine::GameObject::Create("Tone");
    auto& source = go.AddComponent<engine::audio::AudioSource>();
    source.playOnAwake = false;
    source.clip = SineClip(tone.frequency);
    source.pitch = tone.pitch;
    source.mute = tone.mute;
    source.outputAudioMixerGroup = tone.group;
    source.Play();
    engine.Step(60);
}

// The left channel of interleaved stereo output.
inline std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

// The part of a signal between its first and last sound (|x| above 1e-4), less a tenth of a
// second at each end (filter settling, device start and stop); empty when all is silent.
inline std::vector<float> Sounding(const std::vector<float>& x, int rate) {
    std::size_t first = 0;
    std::size_t last = x.size();
    while (first < x.size() && std::fabs(x[first]) <= 1e-4f) ++first;
    while (last > first && std::fabs(x[last - 1]) <= 1e-4f) --last;
    const auto trim = static_cast<std::size_t>(rate / 10);
    if (last - first <= 2 * trim) return {};
    return std::vector<float>(x.begin() + static_cast<long>(first + trim),
                              x.begin() + static_cast<long>(last - trim));
}

inline double Rms(const std::vector<float>& x) {
    if (x.empty()) return 0.0;
    double sum = 0.0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(x.size()));
}

// Sign changes per second.
inline double ZeroCrossingRate(const std::vector<float>& x, int rate) {
    if (x.size() < 2) return 0.0;
    int crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i) crossings += (x[i - 1] < 0.0f) != (x[i] < 0.0f);
    return crossings * static_cast<double>(rate) / static_cast<double>(x.size());
}

inline double Decibels(double ratio) { return 20.0 * std::log10(ratio); }

// Runs every case through play, which sets up an engine with the driver under test, plays the
// tone and returns the left channel of the output at rate.
inline void RunAll(const std::function<std::vector<float>(const Tone&)>& play, int rate) {
    const double fullRms = kAmplitude / std::sqrt(2.0);

    const std::vector<float> full = Sounding(play({}), rate);
    ASSERT_FALSE(full.empty());
    EXPECT_NEAR(Decibels(Rms(full) / fullRms), 0.0, 1.0) << "0 dB";
    // Played for a second: about 0.8 s remain after trimming.
    EXPECT_NEAR(static_cast<double>(full.size()) / rate, 0.8, 0.1);

    const std::vector<float> half = Sounding(play({.decibels = -6.0206f}), rate);
    EXPECT_NEAR(Rms(half) / Rms(full), 0.5, 0.03) << "-6 dB";

    EXPECT_EQ(Rms(play({.mute = true})), 0.0) << "muted";

    const std::vector<float> fast = Sounding(play({.pitch = 2.0f}), rate);
    EXPECT_NEAR(ZeroCrossingRate(fast, rate) / ZeroCrossingRate(full, rate), 2.0, 0.05) << "pitch 2";

    const double low = Rms(Sounding(play({.frequency = 100.0f, .group = "Radio"}), rate));
    const double lowPlain = Rms(Sounding(play({.frequency = 100.0f}), rate));
    EXPECT_LE(Decibels(low / lowPlain), -12.0) << "band-pass at 100 Hz";
    const double voice = Rms(Sounding(play({.frequency = 1000.0f, .group = "Radio"}), rate));
    EXPECT_NEAR(Decibels(voice / fullRms), 0.0, 1.0) << "band-pass lets 1 kHz through";
}

}  // namespace audio_cases
