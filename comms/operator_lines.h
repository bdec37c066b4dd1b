// OperatorLines: the radio voice of one unit type -- its lines, callsigns and the settings of its
// operators. Shared read-only. Only the field the audio manager reads is here so far; the rest
// comes with the radio.
#pragma once

#include "platform/core/asset.h"

namespace game {

class OperatorLines : public engine::Asset {
public:
    // Pitch of this type's voice while its transmissions play.
    float voicePitch = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("voicePitch", voicePitch);
    }
};

}  // namespace game
