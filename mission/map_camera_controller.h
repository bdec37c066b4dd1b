// MapCameraController: the one camera that looks straight down on the tactical map. The player
// pans it with one finger and zooms it with two or with the zoom buttons, inside limits the map
// sets; the component drives the camera's object directly (x and z by panning, y by zooming).
// A scene instance with a static reference, set when it wakes so that the mission manager's
// start finds it.
//
// So far it offers what the mission manager calls when a mission begins: centring the camera on
// the mission's start position. Panning, zooming and the clamp computed from the map's limits
// come with the map's touch input; until then `clampMin` and `clampMax` are the scene's values.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/vector.h"

namespace game {

class MapCameraController : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<MapCameraController>> instance;

    // The camera's object.
    engine::Ref<engine::Transform> mapCamera;
    // The camera's x and z stay inside these limits.
    engine::Vector3 clampMin{};
    engine::Vector3 clampMax{};

    template <class V>
    void Fields(V& v) {
        v("mapCamera", mapCamera);
        v("clampMin", clampMin);
        v("clampMax", clampMax);
    }

    // With an instance that has a camera: moves the camera to x and z (each clamped to the
    // limits) at its current height; y is not used. Otherwise nothing.
    static void CentreOn(float x, float y, float z);

protected:
    void Awake() override { instance = this; }
};

}  // namespace game
