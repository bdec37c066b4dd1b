// ClipAndSignal: one element of a radio playlist -- a voice clip and the signal level (0 to 1)
// at which it was sent. The radio panel hands lists of them to AudioManager::PlayClipSequence.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace game {

struct ClipAndSignal {
    ClipAndSignal() = default;
    ClipAndSignal(std::shared_ptr<engine::audio::AudioClip> clip, float signal) : clip(std::move(clip)), signal(signal) {}

    std::shared_ptr<engine::audio::AudioClip> clip;
    float signal = 0.0f;
};

}  // namespace game
