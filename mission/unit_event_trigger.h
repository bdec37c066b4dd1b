// UnitEventTrigger: the designer hooks of one unit -- events the unit code fires at fixed
// moments (taken out of play, ready, move ordered, arrived, effectiveness low ...) and the
// terrain events fired by name when the ground under the unit changes. The unit finds it on its
// own object at spawn. Only the events the unit fires so far are here; the rest come with the
// scripting triggers.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class UnitEventTrigger : public engine::Behaviour {
public:
    // One designer event fired when the unit enters a terrain of that name.
    struct TerrainEvent {
        std::string name;
        engine::Event<> onEnter;

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("onEnter", onEnter);
        }
    };

    engine::Event<> onOutOfPlay;
    engine::Event<> onReady;
    engine::Event<> onSupplied;
    engine::Event<> onCrossfire;
    std::vector<TerrainEvent> terrainEvents;
    engine::Event<> onMoveOrdered;
    engine::Event<> onArrived;
    engine::Event<> onEffectiveLow;

    template <class V>
    void Fields(V& v) {
        v("onOutOfPlay", onOutOfPlay);
        v("onReady", onReady);
        v("onSupplied", onSupplied);
        v("onCrossfire", onCrossfire);
        v("terrainEvents", terrainEvents);
        v("onMoveOrdered", onMoveOrdered);
        v("onArrived", onArrived);
        v("onEffectiveLow", onEffectiveLow);
    }

    // Fires the event of every terrain pair whose name equals the given one (exact), in order.
    void OnTerrainChanged(const std::string& name);
};

}  // namespace game
