/*
 * Resolves named mix parameters from values set by code, the latest snapshot's settings and the
 * values in the mixer file. SetFloat and RecordTransition store the first two, and EffectiveValue
 * picks among them afresh on each call. A name once set by code stays in setFromCode_, which makes
 * later lookups skip the snapshot.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>

#include "platform/core/debug.h"

namespace engine::audio {

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    for (auto& p : parameters) {
        if (p.name == name) {
            p.value = decibels;
            if (std::find(setFromCode_.begin(), setFromCode_.end(), name) == setFromCode_.end())
                setFromCode_.emplace_back(name);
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

void AudioMixer::RecordTransition(std::string snapshot, float seconds,
                                  std::vector<MixerValue> settings) {
    current_ = snapshot;
    // Replaces the earlier settings instead of merging, so a name the new snapshot omits falls
    // back to its file value.
    snapshotSettings_ = std::move(settings);
    transitions_.push_back({std::move(snapshot), seconds});
}

float AudioMixer::EffectiveValue(std::string_view name, float fallback) const {
    const bool fromCode =
        std::find(setFromCode_.begin(), setFromCode_.end(), name) != setFromCode_.end();
    if (!fromCode) {
        // A setting counts here even when parameters has no entry of that name, whereas SetFloat
        // would refuse it.
        for (const auto& s : snapshotSettings_) {
            if (s.name == name) return s.value;
        }
    }
    return GetFloat(name).value_or(fallback);
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    if (!mixer) {
        Debug::LogWarning("AudioMixerSnapshot '" + name + "' has no mixer; transition skipped");
        return;
    }
    mixer->RecordTransition(name, seconds, settings);
}

}  // namespace engine::audio
