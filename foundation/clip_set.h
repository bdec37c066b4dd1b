// ClipSet: a shared list of audio clips with a uniformly random pick -- the soundtrack lists,
// the radio sounds and the noise loops of unit types and helicopters.
//
//     data/assets/audio/sets/radio_clicks.json:
//       {"type": "ClipSet", "clips": ["audio/clips/click_a", "audio/clips/click_b"]}
//     auto clip = set->GetRandomClip();   // null for an empty set
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/asset.h"

namespace game {

class ClipSet : public engine::Asset {
public:
    std::vector<std::shared_ptr<engine::audio::AudioClip>> clips;

    template <class V>
    void Fields(V& v) {
        v("clips", clips);
    }

    int count() const { return static_cast<int>(clips.size()); }
    // The clip at a uniformly random index (engine::Random::Range(0, count)). An empty set logs
    // one warning naming the set and gives null instead of indexing an empty list.
    std::shared_ptr<engine::audio::AudioClip> GetRandomClip() const;
};

}  // namespace game
