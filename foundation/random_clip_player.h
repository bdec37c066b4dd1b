// RandomClipPlayer: plays a random clip of its own list straight on the audio source of its
// object (found at awake), at start when playOnStart is set or through the Play hook.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class RandomClipPlayer : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::audio::AudioClip>> clips;  // may be empty
    bool playOnStart = true;
    engine::Ref<engine::audio::AudioSource> audioSource;

    template <class V>
    void Fields(V& v) {
        v("clips", clips);
        v("playOnStart", playOnStart);
    }

    // With an audio source and at least one clip: sets a uniformly random clip and plays it.
    void Play();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
