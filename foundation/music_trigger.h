// MusicTrigger and AltMusicTrigger: scene components that start a soundtrack channel through the
// audio manager without code -- MusicTrigger on pair B, AltMusicTrigger on pair A -- either with
// their own clip (source 0) or with a clip of the channel's list by index (source 1). Each can
// wait a delay of real time first (it runs on during a pause) and switches an object on after
// playing. MusicTrigger plays at start when playOnStart is set; AltMusicTrigger always plays at
// start and can silence pair B after playing.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class MusicTrigger : public engine::Behaviour {
public:
    int source = 0;   // 0: play clip; 1: play the channel's list at clipIndex
    int channel = 0;  // 0: channel B2; 1: channel B1
    std::shared_ptr<engine::audio::AudioClip> clip;
    int clipIndex = 0;
    float delay = 0.0f;  // seconds of real time; 0 or less plays at once
    engine::Ref<engine::GameObject> activateObject;
    bool playOnStart = true;

    template <class V>
    void Fields(V& v) {
        v("source", source);
        v("channel", channel);
        v("clip", clip);
        v("clipIndex", clipIndex);
        v("delay", delay);
        v("activateObject", activateObject);
        v("playOnStart", playOnStart);
    }

    // Plays by source and channel (source 0 without a clip plays nothing), then switches
    // activateObject on.
    void Play();

protected:
    void Start() override;

private:
    engine::Coroutine PlayAfterDelay();
};

class AltMusicTrigger : public engine::Behaviour {
public:
    int source = 0;   // 0: play clip; 1: play the channel's list at clipIndex
    int channel = 0;  // 0: channel A1; 1: channel A2
    std::shared_ptr<engine::audio::AudioClip> clip;
    int clipIndex = 0;
    float delay = 0.0f;
    engine::Ref<engine::GameObject> activateObject;
    bool stopPairB = false;  // after playing, stop soundtrack pair B

    template <class V>
    void Fields(V& v) {
        v("source", source);
        v("channel", channel);
        v("clip", clip);
        v("clipIndex", clipIndex);
        v("delay", delay);
        v("activateObject", activateObject);
        v("stopPairB", stopPairB);
    }

    // As MusicTrigger::Play on pair A, then stops pair B when stopPairB is set.
    void Play();

protected:
    void Start() override;

private:
    engine::Coroutine PlayAfterDelay();
};

}  // namespace game
