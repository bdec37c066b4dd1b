/*
 * Drives one video stream by game time. Play opens the clip through Prepare, seeks to 0 and starts
 * the sound; while it plays, Advance adds the elapsed seconds to time_, presents the picture for
 * that time and keeps the sound near it. time_ is the master clock that the stream and the audio
 * source follow. A clip that fails to open or decode still reaches ended_ and raises
 * loopPointReached, so code waiting for the end goes on.
 */
#include "platform/video/video_player.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/servers/servers.h"
#include "platform/ui/raw_image.h"

namespace engine {

// The sound may drift this far from the picture before it is put back in place.
constexpr float kSoundDriftSeconds = 0.15f;

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::Prepare() {
    // An open stream or a recorded failure both answer at once, so a broken clip is tried and
    // logged once until clip changes.
    if (clip == opened_ && (stream_ || openFailed_)) return stream_ != nullptr;
    Close();
    opened_ = clip;
    if (!clip) return false;
    std::string error;
    stream_ = Servers::Current().video().Open(clip->file, error);
    if (!stream_) {
        openFailed_ = true;
        Debug::LogWarning("VideoPlayer: " + error + "; it counts as a clip of length 0");
        return false;
    }
    info_ = stream_->info();
    if (!info_.hasAudio) Debug::Log("VideoPlayer: the video '" + clip->file + "' has no sound; it plays silent");
    if (stream_->decodesPictures() && info_.width > 0 && info_.height > 0)
        texture_ = std::make_shared<Texture2D>(info_.width, info_.height);
    return true;
}

void VideoPlayer::Close() {
    StopSound();
    stream_.reset();
    opened_.reset();
    openFailed_ = false;
    failureLogged_ = false;
    info_ = {};
    texture_.reset();
    time_ = 0.0;
    playing_ = paused_ = ended_ = endDue_ = false;
}

void VideoPlayer::Play() {
    // If clip was changed while paused, this is skipped and the new clip starts from 0.
    if (paused_ && clip == opened_ && stream_) {
        paused_ = false;
        if (audio::AudioSource* s = sound_.get()) s->UnPause();
        return;
    }
    if (!clip) return;
    const bool open = Prepare();
    // Tracked even when the open failed, since the due end event is raised only from Advance.
    Servers::Current().video().Track(*this);
    // Prepare may have replaced or dropped the texture, so the image is pointed at it again on
    // each start.
    if (targetImage) targetImage->texture = texture_;
    time_ = 0.0;
    paused_ = false;
    if (!open || info_.duration <= 0.0) {
        // Nothing to show: the clip ended as it started.
        playing_ = false;
        ended_ = true;
        endDue_ = true;
        return;
    }
    stream_->Seek(0.0);
    playing_ = true;
    ended_ = false;
    endDue_ = false;
    if (texture_) stream_->Present(0.0, *texture_);
    if (std::shared_ptr<audio::AudioClip> sound = info_.hasAudio ? stream_->Sound(Servers::Current().audio().sampleRate())
                                                                 : nullptr) {
        audio::AudioSource* source = sound_.get();
        if (!source) {
            source = &gameObject().AddComponent<audio::AudioSource>();
            source->playOnAwake = false;
            sound_ = source;
        }
        source->clip = std::move(sound);
        source->outputAudioMixerGroup = audioOutputGroup;
        source->volume = audioVolume;
        source->loop = false;
        source->Play();
    }
}

void VideoPlayer::Pause() {
    if (!isPlaying()) return;
    paused_ = true;
    if (audio::AudioSource* s = sound_.get()) s->Pause();
}

void VideoPlayer::Stop() {
    // Clearing endDue_ also cancels an end event that Play left for the next frame.
    playing_ = paused_ = ended_ = endDue_ = false;
    time_ = 0.0;
    if (stream_) stream_->Seek(0.0);
    StopSound();
}

void VideoPlayer::StopSound() {
    if (audio::AudioSource* s = sound_.get()) s->Stop();
}

void VideoPlayer::SetTime(double seconds) {
    if (!stream_) return;
    // NaN would pass through clamp unchanged, so a time that is not finite counts as 0.
    time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, info_.duration);
    stream_->Seek(time_);
    if (time_ < info_.duration) ended_ = false;
    if (audio::AudioSource* s = sound_.get(); s && s->clip) s->SetTime(static_cast<float>(time_));
    if (texture_) stream_->Present(time_, *texture_);
}

std::int64_t VideoPlayer::frame() const {
    if (!stream_ && !openFailed_) return -1;
    if (ended_) return info_.frameCount;
    // The small addend makes up for rounding: at 100 frames a second, 0.29 s gives
    // 28.999999999999996, which floor alone would turn into 28 instead of 29.
    const auto f = static_cast<std::int64_t>(std::floor(time_ * info_.frameRate + 1e-9));
    return std::clamp<std::int64_t>(f, 0, std::max<std::int64_t>(info_.frameCount - 1, 0));
}

std::int64_t VideoPlayer::droppedFrames() const { return stream_ ? stream_->droppedFrames() : 0; }

void VideoPlayer::Advance(float seconds) {
    // A listener may destroy this player.
    const Ref<VideoPlayer> self(*this);
    if (endDue_) {
        // Cleared before the event, so a listener that plays an empty clip again gets its end
        // event on the following frame.
        endDue_ = false;
        loopPointReached.Invoke();
        return;
    }
    if (!isPlaying() || !stream_) return;
    if (const std::optional<std::string> failure = stream_->failure()) {
        // Nothing in the clip decodes: it ends now, as a clip that cannot be opened does.
        if (!failureLogged_) Debug::LogWarning("VideoPlayer: " + *failure + "; it counts as ended");
        failureLogged_ = true;
        playing_ = false;
        ended_ = true;
        StopSound();
        loopPointReached.Invoke();
        return;
    }
    time_ += std::max(0.0f, seconds);
    if (time_ >= info_.duration) {
        if (isLooping) {
            // Keeps the overshoot: a 10 s clip at 9.9 s moved on by 0.3 s lands at about 0.2 s.
            // The divisor is above 0 because Play does not start a shorter clip. A step spanning
            // several loops still raises one event.
            time_ = std::fmod(time_, info_.duration);
            stream_->Seek(time_);
            if (audio::AudioSource* s = sound_.get(); s && s->clip) s->Play();
        } else {
            time_ = info_.duration;
            playing_ = false;
            ended_ = true;
            StopSound();
        }
        if (texture_) stream_->Present(time_, *texture_);
        // Raised last, once time, flags and sound are settled, so nothing here overwrites what a
        // listener does with Play or SetTime.
        loopPointReached.Invoke();
        return;
    }
    if (texture_) stream_->Present(time_, *texture_);
    SyncSound(seconds);
}

void VideoPlayer::SyncSound(float seconds) {
    audio::AudioSource* s = sound_.get();
    if (!s || !s->clip) return;
    // The sound follows the picture: held while the game's time stands still.
    if (seconds <= 0.0f) {
        s->Pause();
        return;
    }
    if (s->isPaused()) s->UnPause();
    // With the picture at 5.0 s, sound at 4.9 s is left alone, while sound at 4.8 s is moved to
    // 5.0 s.
    if (std::abs(s->time() - static_cast<float>(time_)) > kSoundDriftSeconds) s->SetTime(static_cast<float>(time_));
}

void VideoPlayer::OnEnable() {
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

std::shared_ptr<VideoClip> VideoClip::FromFile(std::string file) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = file;
    clip->file = std::move(file);
    return clip;
}

}  // namespace engine
