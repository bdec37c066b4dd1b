// RadioVoice: a speaker on the radio as the audio manager plays it -- the pitch of its voice, the
// background loop under its transmission and its unit's signal level, which drives the noise bed.
// The radio operators are written above the audio side and implement it; a clip sequence names
// its sender as an engine::Ref<RadioVoice>.
#pragma once

#include <memory>
#include <optional>

#include "platform/audio/audio_clip.h"

namespace game {

class RadioVoice {
public:
    using Clip = std::shared_ptr<engine::audio::AudioClip>;

    virtual ~RadioVoice() = default;

    // The voice's pitch; none when the speaker has no voice settings.
    virtual std::optional<float> GetVoicePitch() const = 0;
    // The loop under the speaker's transmission; none for silence.
    virtual Clip GetBackgroundClip() const = 0;
    // The radio signal level (0 to 1) of the speaker's unit; none without a unit.
    virtual std::optional<float> GetRadioSignal() const = 0;
};

}  // namespace game
