// AudioSource: the component that plays clips, a client of the audio server (see
// platform/servers/audio_server.h), which mixes it and advances its playback with the engine's
// unscaled frame time at the end of every frame (after LateUpdate), headless too: a time scale of 0 does
// not hold it, Pause does, and a clip that is not looping stops by itself at its end, so code
// that waits for isPlaying to turn false works without a sound device.
//
//     auto& voice = go.AddComponent<engine::audio::AudioSource>();
//     voice.clip = clip; voice.volume = 0.8f; voice.Play();
//     ... voice.isPlaying() is true for clip->length() / pitch seconds of real frame time.
//
// Disabling the component (or its object) stops it; enabling it plays the clip when playOnAwake
// is set, as in the engine.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine::audio {

class AudioMix;

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;
    // Playback rate: 2 plays a clip in half its length; its magnitude is used.
    float pitch = 1.0f;
    bool playOnAwake = true;
    // The name of the mixer group the source feeds (see AudioMixer::groups).
    std::string outputAudioMixerGroup;

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("loop", loop);
        v("mute", mute);
        v("volume", volume);
        v("pitch", pitch);
        v("playOnAwake", playOnAwake);
        v("outputAudioMixerGroup", outputAudioMixerGroup);
    }

    // Plays clip from its start (restarting it when it plays or is paused); nothing without clip.
    void Play();
    // Plays another clip once on top of the current one, without changing clip or time.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);
    // Stops everything, one-shots included; time goes back to 0.
    void Stop();
    // Holds playback where it is; UnPause goes on from there. Nothing when not playing.
    void Pause();
    void UnPause();

    // Playing and not paused (one-shots count).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the current clip, in seconds.
    float time() const { return time_; }
    void SetTime(float seconds);

    // The most recent output samples of one channel, as many as out holds: the clip's own
    // samples around the play position times the volume, or zeros (muted, stopped, or a clip
    // without sample data -- always the case headless).
    void GetOutputData(std::span<float> out, int channel) const;

    // Moves playback on by seconds of real time (called by the audio server each frame).
    void Advance(float seconds);

    ~AudioSource() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMix;
    struct Shot {
        std::shared_ptr<AudioClip> clip;
        float remaining;
        float volumeScale;
    };
    // Counts this source as a player of clip (null: of none), letting go of the one before.
    void Hold(std::shared_ptr<AudioClip> clip);

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    std::vector<Shot> shots_;
    // The clip this source counts itself a player of while playing (see AudioClip::AddPlayer).
    std::shared_ptr<AudioClip> held_;
};

}  // namespace engine::audio
