// MusicTrigger and AltMusicTrigger: scene components that start a soundtrack channel through the
// audio manager without code -- MusicTrigger on pair B, AltMusicTrigger on pair A -- either with
// their own clip or with a clip of the channel's list by index. Each can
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

// What a soundtrack trigger plays: its own clip, or the clip at clipIndex of the channel's list.
enum class MusicSource : int { Clip = 0, ListIndex = 1 };
// The channel of soundtrack pair B (MusicTrigger) and of pair A (AltMusicTrigger).
enum class PairBChannel : int { B2 = 0, B1 = 1 };
enum class PairAChannel : int { A1 = 0, A2 = 1 };

class MusicTrigger : public engine::Behaviour {
public:
    MusicSource source = MusicSource::Clip;
    PairBChannel channel = PairBChannel::B2;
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

    // Plays by source and channel (its own clip without a clip plays nothing), then switches
    // activateObject on.
    void Play();

protected:
    void Start() override;

private:
    engine::Coroutine PlayAfterDelay();
};

class AltMusicTrigger : public engine::Behaviour {
public:
    MusicSource source = MusicSource::Clip;
    PairAChannel channel = PairAChannel::A1;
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
