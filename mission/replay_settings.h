// ReplaySettings: the designer's setting of the replay recorder, a data asset assigned to the
// replay controller: the game seconds between two recorded frames.
//
//     data/assets/mission/replay_settings.json: {"type": "ReplaySettings", "recordInterval": 120}
#pragma once

#include "platform/core/asset.h"

namespace game {

class ReplaySettings : public engine::Asset {
public:
    float recordInterval = 120.0f;

    template <class V>
    void Fields(V& v) {
        v("recordInterval", recordInterval);
    }
};

}  // namespace game
