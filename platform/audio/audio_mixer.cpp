#include "platform/audio/audio_mixer.h"

#include "platform/core/debug.h"

namespace engine::audio {

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    for (auto& p : parameters) {
        if (p.name == name) {
            p.value = decibels;
            return true;
        }
    }
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    for (const auto& p : parameters) {
        if (p.name == name) return p.value;
    }
    return std::nullopt;
}

void AudioMixer::RecordTransition(std::string snapshot, float seconds) {
    current_ = snapshot;
    transitions_.push_back({std::move(snapshot), seconds});
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    if (!mixer) {
        Debug::LogWarning("AudioMixerSnapshot '" + name + "' has no mixer; transition skipped");
        return;
    }
    mixer->RecordTransition(name, seconds);
}

}  // namespace engine::audio
