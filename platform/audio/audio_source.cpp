#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace engine::audio {
namespace {

// The playback driver of one engine: the live sources, advanced by a post-late frame hook. The
// hook owns the driver, so it goes away with its engine and a new engine gets a new one.
struct PlaybackDriver {
    Engine* engine = nullptr;
    std::vector<Ref<AudioSource>> sources;

    void Run() {
        const float dt = Time::unscaledDeltaTime();
        std::erase_if(sources, [](const Ref<AudioSource>& s) { return !s; });
        const auto live = sources;  // a source may start another one while advancing
        for (const auto& s : live) {
            if (AudioSource* source = s.get()) source->Advance(dt);
        }
    }
};

std::weak_ptr<PlaybackDriver>& CurrentDriver() {
    static std::weak_ptr<PlaybackDriver> driver;
    return driver;
}

void Track(AudioSource& source) {
    Engine& engine = Engine::Current();
    std::shared_ptr<PlaybackDriver> driver = CurrentDriver().lock();
    if (!driver || driver->engine != &engine) {
        driver = std::make_shared<PlaybackDriver>();
        driver->engine = &engine;
        engine.AddFrameHook(FramePhase::PostLateUpdate, [driver] { driver->Run(); });
        CurrentDriver() = driver;
    }
    const Ref<AudioSource> ref(source);
    if (std::find(driver->sources.begin(), driver->sources.end(), ref) == driver->sources.end()) {
        driver->sources.push_back(ref);
    }
}

}  // namespace

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    if (!clip) return;
    Track(*this);
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float /*volumeScale*/) {
    if (!shot) return;
    Track(*this);
    shots_.push_back({shot, shot->length()});
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    shots_.clear();
}

void AudioSource::Pause() {
    if (playing_ || !shots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !shots_.empty()); }

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, length);
}

void AudioSource::GetOutputData(std::span<float> out, int channel) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (!isPlaying() || !playing_ || mute || !clip || !clip->hasSamples()) return;
    if (channel < 0 || channel >= clip->channels) return;
    const auto frames = static_cast<long long>(clip->samples.size() / static_cast<std::size_t>(clip->channels));
    const auto end = std::min(frames, static_cast<long long>(std::floor(time_ * static_cast<float>(clip->frequency))));
    const auto count = static_cast<long long>(out.size());
    for (long long i = 0; i < count; ++i) {
        const long long frame = end - count + i;
        if (frame < 0) continue;
        out[static_cast<std::size_t>(i)] =
            clip->samples[static_cast<std::size_t>(frame) * static_cast<std::size_t>(clip->channels) +
                          static_cast<std::size_t>(channel)] *
            volume;
    }
}

void AudioSource::Advance(float seconds) {
    if (paused_ || seconds <= 0.0f) return;
    const float step = seconds * std::fabs(pitch);
    for (auto& s : shots_) s.remaining -= step;
    std::erase_if(shots_, [](const Shot& s) { return s.remaining <= 0.0f; });
    if (!playing_) return;
    const float length = clip ? clip->length() : 0.0f;
    time_ += step;
    if (time_ < length) return;
    if (loop && length > 0.0f) {
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0.0f;
    }
}

}  // namespace engine::audio
