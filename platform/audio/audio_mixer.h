// AudioMixer: the mix the sources feed, as a shared data asset with run-time state: named
// parameters in decibels (negative infinity is a valid value: silence) and snapshot transitions.
// The audio server's mix reads it (see audio_mix.h): a group's volume is its "<Group>Volume"
// parameter, its low-pass cut-off "<Group>Lowpass", and a group may carry a band-pass effect. AudioMixerSnapshot is one named mix setting of a mixer, its own asset
// that names the mixer it belongs to.
//
//     data/assets/audio/mixer.json:
//       {"type": "AudioMixer", "groups": ["Master", "Music"],
//        "parameters": [{"name": "MusicVolume", "value": 0}],
//        "bandPass": [{"group": "Radio", "low": 300, "high": 3000}]}
//     data/assets/audio/snapshots/radio.json:
//       {"type": "AudioMixerSnapshot", "mixer": "audio/mixer",
//        "settings": [{"name": "MusicLowpass", "value": 800}]}
//
//     mixer->SetFloat("MusicVolume", -6.02f);
//     radio->TransitionTo(0.5f);   // mixer->currentSnapshot() is now "radio"
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"

namespace engine::audio {

struct MixerValue {
    std::string name;
    float value = 0.0f;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("value", value);
    }
};

// A band-pass effect on a group: frequencies below low and above high (Hz) are cut.
struct BandPass {
    std::string group;
    float low = 20.0f;
    float high = 20000.0f;
    template <class V>
    void Fields(V& v) {
        v("group", group);
        v("low", low);
        v("high", high);
    }
};

struct SnapshotTransition {
    std::string snapshot;  // the snapshot's asset name
    float seconds = 0.0f;
};

class AudioMixer : public Asset {
public:
    // The exposed parameters with their starting values (dB), and the group names sources use.
    std::vector<MixerValue> parameters;
    std::vector<std::string> groups;
    std::vector<BandPass> bandPass;

    template <class V>
    void Fields(V& v) {
        v("parameters", parameters);
        v("groups", groups);
        v("bandPass", bandPass);
    }

    // Sets an exposed parameter, which from then on keeps the value over snapshots; false
    // (nothing set) when the mixer has no parameter of that name.
    bool SetFloat(std::string_view name, float decibels);
    // The parameter's value, or nothing when there is no such parameter.
    std::optional<float> GetFloat(std::string_view name) const;

    // Every transition asked for, oldest first, and the snapshot of the latest one ("" before any).
    const std::vector<SnapshotTransition>& transitions() const { return transitions_; }
    const std::string& currentSnapshot() const { return current_; }
    void RecordTransition(std::string snapshot, float seconds,
                          std::vector<MixerValue> settings = {});
    // The value the mix uses: a parameter set from code keeps it; otherwise the current
    // snapshot's setting of that name, else the parameter's file value, else fallback.
    float EffectiveValue(std::string_view name, float fallback) const;

private:
    std::vector<SnapshotTransition> transitions_;
    std::vector<MixerValue> snapshotSettings_;
    std::vector<std::string> setFromCode_;
    std::string current_;
};

class AudioMixerSnapshot : public Asset {
public:
    std::shared_ptr<AudioMixer> mixer;
    // The mix this snapshot stands for (parameter values, e.g. filters); data for a backend.
    std::vector<MixerValue> settings;

    template <class V>
    void Fields(V& v) {
        v("mixer", mixer);
        v("settings", settings);
    }

    // Moves the mixer to this snapshot over the given seconds (recorded on the mixer). A
    // snapshot without a mixer logs a warning.
    void TransitionTo(float seconds) const;
};

}  // namespace engine::audio
