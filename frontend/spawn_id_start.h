// SpawnIdStart: where a scene's automatic ids of spawned objects (map tokens, labels, units)
// begin. Applying it -- when it starts (applyOnStart) or through its Apply hook -- raises the
// running spawn counter to startValue, so the next automatic id is startValue + 1. It never
// lowers the counter: ids handed out before stay unique, which is why it is a floor of its own
// and not a reset of the counter.
//
//     {"type": "SpawnIdStart", "startValue": 1000}   // the scene's own placed tokens keep 1..999
#pragma once

#include "mission/spawn_counter.h"
#include "platform/core/component.h"

namespace game {

class SpawnIdStart : public engine::Behaviour {
public:
    int startValue = 0;
    bool applyOnStart = true;

    template <class V>
    void Fields(V& v) {
        v("startValue", startValue);
        v("applyOnStart", applyOnStart);
    }

    void SetStartValue(int value) { startValue = value; }
    // SpawnCounter::Set(startValue).
    void Apply() { SpawnCounter::Set(startValue); }

protected:
    void Start() override {
        if (applyOnStart) Apply();
    }
};

}  // namespace game
