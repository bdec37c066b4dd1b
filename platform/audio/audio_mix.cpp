/*
 * Mixes the playing sources into one block of interleaved stereo floats. Render passes each source
 * through AddSource and AddClip to AddFrames, which resamples and adds, so every target buffer
 * must start zeroed. A source goes either straight to the output or into its group's buffer, which
 * is filtered, scaled and summed into the output before the master gain. Filter memory stays in
 * groups_ between calls, so a group's next block continues from the last one.
 */
#include "platform/audio/audio_mix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"

namespace engine::audio {
namespace {

// Adds frames of interleaved samples (channels per frame, read through at) from position (in
// clip frames) into out, stepping step clip frames per output frame; stops once a clip that
// does not loop has ended.
template <class At>
void AddFrames(At at, std::size_t channels, double frames, double position, double step, bool loop, float gain,
               std::span<float> out) {
    const std::size_t right = channels > 1 ? 1 : 0;
    const std::size_t outFrames = out.size() / 2;
    for (std::size_t i = 0; i < outFrames; ++i) {
        if (position >= frames) {
            if (!loop) return;
            // The remainder is taken because a start position can lie several lengths past the
            // end: 250.5 in a 100-frame clip becomes 50.5.
            position = std::fmod(position, frames);
        }
        const auto index = static_cast<std::size_t>(position);
        const auto frac = static_cast<float>(position - static_cast<double>(index));
        std::size_t next = index + 1;
        // The last frame blends into frame 0 when looping, so the seam is interpolated too, and
        // into itself otherwise, which keeps the read inside the data.
        if (static_cast<double>(next) >= frames) next = loop ? 0 : index;
        const std::size_t a = index * channels;
        const std::size_t b = next * channels;
        out[2 * i] += gain * (at(a) + (at(b) - at(a)) * frac);
        out[2 * i + 1] += gain * (at(a + right) + (at(b + right) - at(a + right)) * frac);
        position += step;
    }
}

void AddClip(AudioClip& clip, double position, double step, bool loop, float gain,
             std::span<float> out) {
    // Tested before any loading, so a source at volume 0 does not cause a sound file or 16-bit
    // data to be read.
    if (gain == 0.0f) return;
    clip.LoadFileSamples();
    if (!clip.hasSamples()) return;
    const auto channels = static_cast<std::size_t>(clip.channels);
    if (!clip.samples.empty()) {
        const float* data = clip.samples.data();
        const auto frames = static_cast<double>(clip.samples.size() / channels);
        if (frames < 1.0) return;
        AddFrames([data](std::size_t k) { return data[k]; }, channels, frames, position, step, loop, gain, out);
        return;
    }
    const std::vector<std::int16_t>& pcm = clip.pcm();
    const auto frames = static_cast<double>(pcm.size() / channels);
    // hasSamples also counts frames still left with a reader, so pcm can be empty here when that
    // reader fails.
    if (frames < 1.0) return;
    const std::int16_t* data = pcm.data();
    AddFrames([data](std::size_t k) { return static_cast<float>(data[k]) / 32768.0f; }, channels, frames, position, step,
              loop, gain, out);
}

}  // namespace

AudioMix::AudioMix(int sampleRate) : rate_(std::max(1, sampleRate)) {}
AudioMix::~AudioMix() = default;

void AudioMix::SetMixer(std::shared_ptr<AudioMixer> mixer) {
    mixer_ = std::move(mixer);
    // Buffers and filter memory belong to the old mixer's groups; a group of the same name in the
    // new one starts fresh.
    groups_.clear();
}

float AudioMix::DecibelsToGain(float decibels) {
    if (std::isnan(decibels)) return 0.0f;
    if (decibels == -std::numeric_limits<float>::infinity()) return 0.0f;
    // Capped at 40 dB, a gain of 100; 20 dB gives 10 and -6.02 dB about 0.5.
    return std::pow(10.0f, std::min(decibels, 40.0f) / 20.0f);
}

void AudioMix::Biquad::Tune(bool highPass, float cutoff, int rate) {
    // Only the cutoff is compared, so one Biquad must keep to one filter kind and one rate; Render
    // therefore uses separate filters for low-pass, band low and band high.
    if (cutoff == tunedFor) return;
    tunedFor = cutoff;
    const float nyquist = 0.5f * static_cast<float>(rate);
    const float f = std::clamp(cutoff, 1.0f, nyquist * 0.99f);
    const float w = 2.0f * std::numbers::pi_v<float> * f / static_cast<float>(rate);
    // Butterworth: Q = 1 / sqrt(2).
    const float alpha = std::sin(w) / std::numbers::sqrt2_v<float>;
    const float cosw = std::cos(w);
    const float a0 = 1.0f + alpha;
    if (highPass) {
        b0 = (1.0f + cosw) / 2.0f / a0;
        b1 = -(1.0f + cosw) / a0;
    } else {
        b0 = (1.0f - cosw) / 2.0f / a0;
        b1 = (1.0f - cosw) / a0;
    }
    b2 = b0;
    a1 = -2.0f * cosw / a0;
    a2 = (1.0f - alpha) / a0;
}

void AudioMix::Biquad::Process(std::span<float> stereo) {
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        for (int c = 0; c < 2; ++c) {
            // Transposed direct form II.
            const float x = stereo[i + static_cast<std::size_t>(c)];
            // The output needs z1 from the previous sample, and the new z1 needs the old z2, so
            // these three updates must stay in this order. Each stereo channel has its own
            // history.
            const float y = b0 * x + z1[c];
            z1[c] = b1 * x - a1 * y + z2[c];
            z2[c] = b2 * x - a2 * y;
            stereo[i + static_cast<std::size_t>(c)] = y;
        }
    }
}

void AudioMix::AddSource(const AudioSource& source, std::span<float> out) const {
    if (source.mute || source.isPaused()) return;
    // Clip seconds per output frame; times the clip's frequency it gives the step, so 44100 Hz at
    // pitch 1 into 48000 Hz moves 0.91875 clip frames.
    const double ratio = std::fabs(source.pitch) / static_cast<double>(rate_);
    if (source.playing_ && source.clip) {
        AudioClip& clip = *source.clip;
        AddClip(clip, source.time_ * clip.frequency, ratio * clip.frequency, source.loop,
                source.volume, out);
    }
    for (const auto& shot : source.shots_) {
        AudioClip& clip = *shot.clip;
        // A shot stores its time left, so the position is counted back from the length: 1.2 s long
        // with 0.9 s left plays from 0.3 s.
        const double position = std::max(0.0, static_cast<double>(clip.length() - shot.remaining));
        AddClip(clip, position * clip.frequency, ratio * clip.frequency, false,
                source.volume * shot.volumeScale, out);
    }
}

void AudioMix::Render(std::span<AudioSource* const> sources, std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    // Groups stay in the map for their filter memory; the flag tells which of them received a
    // source in this block.
    for (auto& [name, group] : groups_) group.used = false;
    const std::string master = mixer_ && !mixer_->groups.empty() ? mixer_->groups.front() : "";
    for (AudioSource* source : sources) {
        if (!source || !source->isPlaying()) continue;
        const std::string& name = source->outputAudioMixerGroup;
        // The master's own name counts as ungrouped, because its volume is applied to the whole
        // output at the end and would otherwise act twice.
        const bool grouped = mixer_ && !name.empty() && name != master &&
                             std::find(mixer_->groups.begin(), mixer_->groups.end(), name) !=
                                 mixer_->groups.end();
        if (!grouped) {
            AddSource(*source, out);
            continue;
        }
        Group& group = groups_[name];
        if (!group.used) {
            group.buffer.assign(out.size(), 0.0f);
            group.used = true;
        }
        AddSource(*source, group.buffer);
    }
    if (!mixer_) return;
    for (auto& [name, group] : groups_) {
        if (!group.used) continue;
        std::span<float> buffer(group.buffer);
        // At 48000 Hz only cut-offs under 21600 Hz are filtered, so the 22000 default leaves the
        // group as it is.
        if (const float cutoff = mixer_->EffectiveValue(name + "Lowpass", 22000.0f);
            cutoff < 0.45f * static_cast<float>(rate_)) {
            group.lowPass.Tune(false, cutoff, rate_);
            group.lowPass.Process(buffer);
        }
        for (const BandPass& band : mixer_->bandPass) {
            if (band.group != name) continue;
            group.bandLow.Tune(true, band.low, rate_);
            group.bandLow.Process(buffer);
            group.bandHigh.Tune(false, band.high, rate_);
            group.bandHigh.Process(buffer);
        }
        const float gain = DecibelsToGain(mixer_->EffectiveValue(name + "Volume", 0.0f));
        for (std::size_t i = 0; i < out.size(); ++i) out[i] += gain * buffer[i];
    }
    if (!master.empty()) {
        const float gain = DecibelsToGain(mixer_->EffectiveValue(master + "Volume", 0.0f));
        if (gain != 1.0f) {
            for (float& s : out) s *= gain;
        }
    }
}

}  // namespace engine::audio
