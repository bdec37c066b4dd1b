#include "platform/servers/audio_server.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_mix.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/asset.h"
#include "platform/core/engine.h"

namespace engine {
namespace {

// The mixer a scene's sources name their groups in: the game's one mixer asset.
constexpr const char* kDefaultMixer = "audio/mixer";

}  // namespace

AudioServer::AudioServer() = default;
AudioServer::~AudioServer() = default;

void AudioServer::Track(audio::AudioSource& source) {
    const Ref<audio::AudioSource> ref(source);
    if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) sources_.push_back(ref);
}

std::vector<audio::AudioSource*> AudioServer::sources() const {
    std::vector<audio::AudioSource*> live;
    for (const auto& s : sources_) {
        if (audio::AudioSource* source = s.get()) live.push_back(source);
    }
    return live;
}

void AudioServer::Advance(float seconds) {
    std::erase_if(sources_, [](const Ref<audio::AudioSource>& s) { return !s; });
    if (wantsOutput() && seconds > 0.0f) {
        pendingFrames_ += static_cast<double>(seconds) * sampleRate();
        const auto frames = static_cast<std::size_t>(std::floor(pendingFrames_));
        pendingFrames_ -= static_cast<double>(frames);
        buffer_.resize(frames * kChannels);
        const std::vector<audio::AudioSource*> live = sources();
        mix().Render(live, buffer_);
        Output(buffer_);
    }
    const auto live = sources_;  // a source may start another one while advancing
    for (const auto& s : live) {
        if (audio::AudioSource* source = s.get()) source->Advance(seconds);
    }
}

audio::AudioMix& AudioServer::mix() {
    if (!mix_) {
        mix_ = std::make_unique<audio::AudioMix>(sampleRate());
        std::string error;  // a game without a mixer mixes every source straight to the output
        mix_->SetMixer(Assets().Load<audio::AudioMixer>(kDefaultMixer, &error));
    }
    return *mix_;
}

}  // namespace engine
