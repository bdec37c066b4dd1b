// CounterTrigger: the order events of one unit's radio. The radio operator keeps it and fires
// its direct events while it handles the player's orders; Count and CountSecond count two kinds
// of order and fire their target events when a count reaches its target (exactly, so counts
// beyond the target fire nothing more; a target of 0 never fires).
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class CounterTrigger : public engine::Behaviour {
public:
    engine::Event<> onCount;
    engine::Event<> onOrderType1;
    engine::Event<> onOrderType2;
    engine::Event<> onOrderType3;
    engine::Event<> onOrderType12;
    engine::Event<> onOrderType11;
    engine::Event<> onOrderType7;
    engine::Event<> onOrderType10;
    engine::Event<> onMeterReport;
    engine::Event<> onOrderType6On;
    engine::Event<> onOrderType6Off;
    int count = 0;
    int target = 0;
    engine::Event<> onTarget;
    int secondCount = 0;
    int secondTarget = 3;
    engine::Event<> onSecondTarget;

    template <class V>
    void Fields(V& v) {
        v("onCount", onCount);
        v("onOrderType1", onOrderType1);
        v("onOrderType2", onOrderType2);
        v("onOrderType3", onOrderType3);
        v("onOrderType12", onOrderType12);
        v("onOrderType11", onOrderType11);
        v("onOrderType7", onOrderType7);
        v("onOrderType10", onOrderType10);
        v("onMeterReport", onMeterReport);
        v("onOrderType6On", onOrderType6On);
        v("onOrderType6Off", onOrderType6Off);
        v("count", count);
        v("target", target);
        v("onTarget", onTarget);
        v("secondCount", secondCount);
        v("secondTarget", secondTarget);
        v("onSecondTarget", onSecondTarget);
    }

    // An order of type 0: onCount, count + 1, onTarget when count now equals target.
    void Count();
    // The unit turned to attack its nearest attacker: secondCount + 1, onSecondTarget when it now
    // equals secondTarget.
    void CountSecond();
};

}  // namespace game
