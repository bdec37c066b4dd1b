// RandomChanceTrigger: chooses between two designer events by chance -- at start when
// rollOnStart is set, or through the Roll hook. Both events receive the argument text.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class RandomChanceTrigger : public engine::Behaviour {
public:
    std::string argument;
    bool rollOnStart = false;
    float chance = 0.5f;
    engine::Event<std::string> onSuccess;
    engine::Event<std::string> onFailure;

    template <class V>
    void Fields(V& v) {
        v("argument", argument);
        v("rollOnStart", rollOnStart);
        v("chance", chance);
        v("onSuccess", onSuccess);
        v("onFailure", onFailure);
    }

    // Draws r from [0, 1] (both ends included): r <= chance invokes onSuccess, otherwise
    // onFailure. A chance of 0 or less never succeeds, not even on a draw of exactly 0.
    void Roll();

protected:
    void Start() override;
};

}  // namespace game
