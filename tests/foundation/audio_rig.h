// A mission-scene audio set-up for tests: an AudioManager with all twelve sources, a mixer with
// the four volume parameters and its four snapshots, made in code on a fresh engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/audio_manager.h"
#include "foundation/clip_set.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game::audio_rig {

// Each call makes a new clip, so the tests tell clips apart by name. The default length is 30
// frames at 60 per second.
inline std::shared_ptr<engine::audio::AudioClip> Clip(const std::string& name, float seconds = 0.5f) {
    return engine::audio::AudioClip::Create(name, seconds);
}

// An empty list gives a valid set without clips, which is different from a null set.
inline std::shared_ptr<ClipSet> Set(const std::vector<std::string>& names, float seconds = 0.5f) {
    auto set = std::make_shared<ClipSet>();
    set->name = "set";
    for (const auto& n : names) set->clips.push_back(Clip(n, seconds));
    return set;
}

// The name of the clip a source is playing, or "" when it is silent.
inline std::string Playing(const AudioManager::Source& source) {
    // A missing source, a stopped one and one without a clip all give "", so the tests may ask
    // before anything has played.
    return source && source->isPlaying() && source->clip ? source->clip->name : "";
}

// Needs a live engine, since the objects are created on it. Fields that the manager reads at start
// have to be filled in before the first step.
struct AudioRig {
    engine::GameObject& root = engine::GameObject::Create("Audio");
    AudioManager& manager = root.AddComponent<AudioManager>();
    std::shared_ptr<engine::audio::AudioMixer> mixer = std::make_shared<engine::audio::AudioMixer>();

    AudioRig() {
        // The names come from the manager's own table, but the tests look some of them up as
        // literals, so a rename must be made there too.
        for (auto name : AudioManager::kVolumeParameters) mixer->parameters.push_back({std::string(name), 0.0f});
        manager.mixer = mixer;
        // Holds the addresses of the manager's fields so that the loop can fill them. A source
        // field left out of this list gets no source here.
        AudioManager::Source* sources[] = {&manager.voiceSource,   &manager.auxVoiceSource, &manager.commandVoiceSource,
                                           &manager.soundtrackA1,  &manager.soundtrackA2,   &manager.backgroundSource,
                                           &manager.musicSource,   &manager.soundtrackB1,   &manager.effectSourceB,
                                           &manager.soundtrackB2,  &manager.effectSourceA,  &manager.noiseSource};
        int i = 0;
        for (auto* s : sources) {
            auto& go = engine::GameObject::Create("Source" + std::to_string(i++), &root);
            *s = &go.AddComponent<engine::audio::AudioSource>();
        }
        manager.noiseSource->clip = Clip("noise", 2.0f);
        // The noise is a bed under other sounds, so its two-second clip has to loop to outlast
        // them.
        manager.noiseSource->loop = true;
        manager.radioSnapshot = Snapshot("radio");
        manager.normalSnapshot = Snapshot("normal");
        manager.fastSnapshot = Snapshot("fast");
        manager.pauseSnapshot = Snapshot("pause");
    }

    std::shared_ptr<engine::audio::AudioMixerSnapshot> Snapshot(const std::string& name) {
        auto s = std::make_shared<engine::audio::AudioMixerSnapshot>();
        s->name = name;
        // Ties the snapshot to the rig's mixer, whose list of transitions the snapshot tests read.
        s->mixer = mixer;
        return s;
    }
};

}  // namespace game::audio_rig
