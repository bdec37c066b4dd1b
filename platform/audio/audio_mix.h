// AudioMix: the float mixer behind every audio server. It renders the playing sources at the
// output rate, in stereo: each source's clip samples (a clip without samples is silence of its
// length) at the source's volume, resampled by its pitch, looping or not, one-shots on top;
// then each mixer group's volume (the mixer's "<Group>Volume" parameter in decibels), its
// low-pass ("<Group>Lowpass", in Hz) and its band-pass effect, and last the master group (the
// mixer's first group) over everything. A source feeds the group its outputAudioMixerGroup
// names; an empty or unknown name feeds the master directly.
//
// Parameter values follow the engine's rule: a parameter set from code (SetFloat) keeps that
// value, the others take the current snapshot's setting, else the mixer file's value.
//
//     AudioMix mix(48000);
//     mix.SetMixer(mixer);
//     mix.Render(sources, out);   // out: interleaved stereo, overwritten
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

class AudioMixer;
class AudioSource;

class AudioMix {
public:
    explicit AudioMix(int sampleRate);
    ~AudioMix();

    int sampleRate() const { return rate_; }
    // The mixer the groups are looked up in; none: every source feeds the output directly.
    void SetMixer(std::shared_ptr<AudioMixer> mixer);
    const std::shared_ptr<AudioMixer>& mixer() const { return mixer_; }

    // Renders out.size() / 2 stereo frames from the sources as they stand (their play
    // positions are not moved; the audio server advances them afterwards).
    void Render(std::span<AudioSource* const> sources, std::span<float> out);

    // 10^(dB / 20); 0 for negative infinity.
    static float DecibelsToGain(float decibels);

private:
    struct Biquad {
        float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        float z1[2] = {0, 0}, z2[2] = {0, 0};
        float tunedFor = -1.0f;
        void Tune(bool highPass, float cutoff, int rate);
        void Process(std::span<float> stereo);
    };
    struct Group {
        std::vector<float> buffer;
        Biquad lowPass, bandLow, bandHigh;
        bool used = false;
    };

    void AddSource(const AudioSource& source, std::span<float> out) const;

    int rate_;
    std::shared_ptr<AudioMixer> mixer_;
    std::map<std::string, Group, std::less<>> groups_;
};

}  // namespace engine::audio
