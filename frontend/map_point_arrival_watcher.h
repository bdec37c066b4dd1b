// MapPointArrivalWatcher: raises two event channels when a unit comes to the map point of type
// 0, number 1: the near channel once when the unit is within radius (map units) of the point
// while its destination marker is elsewhere, and the reached channel once when its destination
// marker stands on the point (re-armed by each near signal). Nothing is raised while a replay
// plays.
//
// The unit carries a MapPointArrivalTarget, which plays the watched role: it raises its
// position check and its marker check every frame, and its disableWatcher flag switches the
// watcher off at start-up. The watcher finds the first target in the loaded scenes.
#pragma once

#include <memory>

#include "foundation/vellrh_event.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "units/unit_controller.h"

namespace game {

class MapPointArrivalTarget : public engine::Behaviour {
public:
    engine::Event<> onPositionCheck;
    engine::Event<> onMarkerCheck;
    bool disableWatcher = false;

    template <class V>
    void Fields(V& v) {
        v("onPositionCheck", onPositionCheck);
        v("onMarkerCheck", onMarkerCheck);
        v("disableWatcher", disableWatcher);
    }

protected:
    void Update() override {
        onPositionCheck.Invoke();
        onMarkerCheck.Invoke();
    }
};

class MapPointArrivalWatcher : public engine::Behaviour {
public:
    engine::Ref<MapPointArrivalTarget> watched;
    engine::Vector3 point{};
    float radius = 100.0f;
    float mapScale = 1.0f;
    engine::Ref<UnitController> unit;
    float scaledRadius = 0.0f;
    bool markerReached = false;
    bool nearWithoutMarker = false;
    std::shared_ptr<VellrhEvent> nearChannel;
    std::shared_ptr<VellrhEvent> reachedChannel;

    template <class V>
    void Fields(V& v) {
        v("radius", radius);
        v("nearChannel", nearChannel);
        v("reachedChannel", reachedChannel);
    }

    void CheckPosition();
    void CheckMarker();

protected:
    void Start() override;

private:
    bool MarkerOnPoint() const;
};

}  // namespace game
