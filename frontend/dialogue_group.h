// DialogueGroup: one step of a scripted radio dialogue -- a set of options that either run by
// themselves (mode 0) or are presented to the player (mode 1). So far only the mode, which the
// airwaves hub reads to pace the lines of a running dialogue.
#pragma once

#include "platform/core/component.h"

namespace game {

class DialogueGroup : public engine::Behaviour {
public:
    // Mode 0: the group's options run by themselves.
    static constexpr int kRun = 0;

    int mode = kRun;

    template <class V>
    void Fields(V& v) {
        v("mode", mode);
    }
};

}  // namespace game
