// SfxTrigger: a scene component that plays a random clip of its own on an effect or the music
// channel of the audio manager, optionally after a delay of real time, and switches an object
// on after playing. The mission clock keeps three of them for its speed sounds.
//
//   EffectB: effect channel B;  ByChannel: the music channel or effect channel A, by channel;
//   any other combination plays nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

// Where an effect trigger plays: effect channel B, or the channel its SfxChannel names.
enum class SfxMode : int { EffectB = 0, ByChannel = 1 };
enum class SfxChannel : int { Music = 0, EffectA = 1 };

class SfxTrigger : public engine::Behaviour {
public:
    SfxMode mode = SfxMode::EffectB;
    SfxChannel channel = SfxChannel::Music;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> clips;
    engine::Ref<engine::GameObject> activateObject;
    float delay = 0.0f;  // seconds of real time
    bool loop = false;
    bool playOnStart = true;

    template <class V>
    void Fields(V& v) {
        v("mode", mode);
        v("channel", channel);
        v("clips", clips);
        v("activateObject", activateObject);
        v("delay", delay);
        v("loop", loop);
        v("playOnStart", playOnStart);
    }

    // Plays a uniformly random clip of clips on the configured channel, then switches
    // activateObject on. An empty clip list plays nothing (one warning per trigger) but still
    // switches the object on.
    void PlayConfigured();

protected:
    void Start() override;

private:
    engine::Coroutine PlayAfterDelay();
    bool warnedNoClip = false;
};

}  // namespace game
