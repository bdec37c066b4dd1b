// AxisEventTrigger: turns an input axis into one of two designer events. The key-binding manager
// holds a list of them and polls each once a frame while key polling is on.
#pragma once

#include <string>

#include "platform/core/event.h"

namespace game {

struct AxisEventTrigger {
    std::string axisName;
    engine::Event<> onPositive;
    engine::Event<> onNegative;

    template <class V>
    void Fields(V& v) {
        v("axisName", axisName);
        v("onPositive", onPositive);
        v("onNegative", onNegative);
    }

    // onPositive when the axis is above 0; then, reading it again, onNegative when it is below 0.
    void Poll();
};

}  // namespace game
