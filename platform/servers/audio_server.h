// AudioServer: plays the playing audio sources. Each frame, after LateUpdate, the server mixes
// the frame's length of sound from every playing source through the mixer groups (see
// platform/audio/audio_mix.h), hands the mix to its driver (a sound device, or a capture buffer
// headless), and then moves every source's playback on by the frame's real time. Playback clocks
// therefore advance the same with or without a device: code that waits for a voice clip's end
// keeps its timing headless.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/object.h"

namespace engine {
class Engine;
}

namespace engine::audio {
class AudioSource;
class AudioMix;
}

namespace engine {

class AudioServer {
public:
    AudioServer();
    virtual ~AudioServer();

    // The output rate in frames per second and the channel count (2: stereo).
    virtual int sampleRate() const = 0;
    static constexpr int kChannels = 2;

    // Starts advancing the source from this frame on (Play and PlayOneShot call it).
    void Track(audio::AudioSource& source);
    // Mixes seconds of output from the tracked sources and moves their playback on (the frame
    // driver calls it once a frame with the frame's real time).
    void Advance(float seconds);
    // The tracked sources that are still alive.
    std::vector<audio::AudioSource*> sources() const;

    // The mix; made on first use with the game's mixer asset ("audio/mixer") when there is one.
    audio::AudioMix& mix();

protected:
    // Whether the driver takes mixed output at all (headless only while capturing).
    virtual bool wantsOutput() const = 0;
    // Takes interleaved stereo float frames of the mix.
    virtual void Output(std::span<const float> frames) = 0;

private:
    std::vector<Ref<audio::AudioSource>> sources_;
    std::unique_ptr<audio::AudioMix> mix_;
    double pendingFrames_ = 0.0;
    std::vector<float> buffer_;
};

}  // namespace engine
