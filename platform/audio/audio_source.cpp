/*
 * Keeps the play state of one source: a main clip with a position, and one-shots with their time
 * left. Play and PlayOneShot hand the source to the audio server and start playback, and Advance
 * moves it on until it ends. Each AddPlayer is matched by one RemovePlayer on stop, end or
 * destruction, since a clip may drop its samples once nobody plays it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/servers/servers.h"

namespace engine::audio {
namespace {

void Track(AudioSource& source) { Servers::Current().audio().Track(source); }

}  // namespace


AudioSource::~AudioSource() {
    Hold(nullptr);
    for (auto& shot : shots_) shot.clip->RemovePlayer();
}

void AudioSource::Hold(std::shared_ptr<AudioClip> next) {
    // The new clip is counted before the old one is released, so restarting the same clip never
    // takes its count to zero and makes it reread its samples.
    if (next) next->AddPlayer();
    if (held_) held_->RemovePlayer();
    held_ = std::move(next);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    if (!clip) return;
    Track(*this);
    Hold(clip);
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot) return;
    Track(*this);
    shot->AddPlayer();
    shots_.push_back({shot, shot->length(), volumeScale});
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    for (auto& shot : shots_) shot.clip->RemovePlayer();
    shots_.clear();
    Hold(nullptr);
}

void AudioSource::Pause() {
    // Ignored when idle: PlayOneShot does not clear paused_, so a leftover pause would hold back a
    // later shot.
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
    if (clip->samples.empty()) clip->pcm();
    const auto frames = static_cast<long long>(clip->heldFrames());
    const auto end = std::min(frames, static_cast<long long>(std::floor(time_ * static_cast<float>(clip->frequency))));
    const auto count = static_cast<long long>(out.size());
    for (long long i = 0; i < count; ++i) {
        // The window ends just before the play position: with end at 100 and 256 samples asked
        // for, the first 156 stay zero.
        const long long frame = end - count + i;
        if (frame < 0) continue;
        out[static_cast<std::size_t>(i)] =
            clip->Sample(static_cast<std::size_t>(frame) * static_cast<std::size_t>(clip->channels) +
                         static_cast<std::size_t>(channel)) *
            volume;
    }
}

void AudioSource::Advance(float seconds) {
    if (paused_ || seconds <= 0.0f) return;
    const float step = seconds * std::fabs(pitch);
    for (auto& s : shots_) s.remaining -= step;
    std::erase_if(shots_, [](const Shot& s) {
        if (s.remaining > 0.0f) return false;
        // erase_if tests each shot once, so an ended shot gives up its player count exactly once.
        s.clip->RemovePlayer();
        return true;
    });
    if (!playing_) return;
    const float length = clip ? clip->length() : 0.0f;
    time_ += step;
    if (time_ < length) return;
    // The overshoot is kept: 1.25 s in a 1.2 s clip goes on from 0.05 s. A length of 0 stops even
    // a looping clip, as fmod has no result for it.
    if (loop && length > 0.0f) {
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0.0f;
        Hold(nullptr);
    }
}

}  // namespace engine::audio
