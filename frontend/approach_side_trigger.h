// ApproachSideTrigger: tells from which side watched objects come near this object. For each
// entry, once per entry into range (range map units, inclusive), it raises one of four events by
// the quarter this object lies in as seen from the watched object: A ahead (+z, bearing in
// [-45, 45)), B behind, C right (+x, [45, 135)), D left ([-135, -45)). An entry raises again
// only after its object has left the range.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

struct ApproachSideEntry {
    engine::Ref<engine::Transform> watched;
    engine::Event<> eventA;
    engine::Event<> eventB;
    engine::Event<> eventC;
    engine::Event<> eventD;
    // Whether the watched object was in range at the last check.
    bool inRange = false;

    template <class V>
    void Fields(V& v) {
        v("watched", watched);
        v("eventA", eventA);
        v("eventB", eventB);
        v("eventC", eventC);
        v("eventD", eventD);
    }
};

class ApproachSideTrigger : public engine::Behaviour {
public:
    std::vector<ApproachSideEntry> entries;
    float range = 3000.0f;
    bool active = true;

    template <class V>
    void Fields(V& v) {
        v("entries", entries);
        v("range", range);
        v("active", active);
    }

    // One check of every entry (what each frame does while active).
    void Check();

protected:
    void Update() override {
        if (active) Check();
    }
};

}  // namespace game
