// MapCameraController: the one camera that looks straight down on the tactical map. The player
// pans it with one finger and zooms it with two (a pinch, or the wheel) or with the zoom buttons
// and keys, inside limits the map sets; the component drives the camera's object directly: x and
// z by panning, y (the height) by zooming, smoothed over real time. A scene instance with a
// static reference, set when it wakes so that the mission manager's start finds it; Initialize
// (a designer hook, run when the mission begins) computes the limits, puts the camera at the top
// and creates its pan and pinch recognisers.
//
//     MapCameraController::CentreOn(x, 0, z);      // the mission's start position
//     MapCameraController::instance->ZoomIn();      // a button
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/gesture/gesture.h"
#include "platform/render/camera.h"

namespace game {

class MapCameraController : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<MapCameraController>> instance;

    engine::Vector3 clampMin{};
    engine::Vector3 clampMax{};
    float minHeightAboveMap = 0.1f;
    float minHeight = 0.0f;
    float maxHeight = 0.0f;
    engine::Ref<engine::Camera> mapCamera;
    float zoomStep = 0.1f;
    float zoomSmoothTime = 1.0f;
    float targetHeight = 0.0f;
    float zoomVelocity = 0.0f;
    bool initialized = false;
    engine::Vector3 panStartCamera{};
    engine::Vector3 panStartFocus{};
    engine::Vector3 panTarget{};
    // A float configuration entry: the pan speed factor, read at every pan step.
    std::shared_ptr<ConfigEntity> panSettings;
    float scaleThreshold = 0.15f;
    float pinchZoomFactor = 1.0f;
    std::shared_ptr<engine::gesture::ScaleRecognizer> scaleGesture;
    std::shared_ptr<engine::gesture::PanRecognizer> panGesture;

    template <class V>
    void Fields(V& v) {
        v("clampMin", clampMin);
        v("clampMax", clampMax);
        v("minHeightAboveMap", minHeightAboveMap);
        v("minHeight", minHeight);
        v("maxHeight", maxHeight);
        v("mapCamera", mapCamera);
        v("zoomStep", zoomStep);
        v("zoomSmoothTime", zoomSmoothTime);
        v("targetHeight", targetHeight);
        v("panSettings", panSettings);
        v("scaleThreshold", scaleThreshold);
        v("pinchZoomFactor", pinchZoomFactor);
    }

    // Logs a line; the first call creates the gestures, computes the clamp from the map grid's
    // camera limits (inset by the view at targetHeight), and puts the camera at maxHeight. Until
    // then the camera neither pans nor zooms.
    void Initialize();
    // With an instance that has a camera: moves the camera to x and z (each clamped to the
    // limits) at its current height; y is not used. An instance not yet initialised is
    // initialised first, so that the limits are the map's. Otherwise nothing.
    static void CentreOn(float x, float y, float z);
    // The zoom buttons: the target height one zoomStep lower (closer) / higher, inside
    // minHeight..maxHeight. The camera follows through the smoothing.
    void ZoomIn();
    void ZoomOut();
    // Camera height minus the map's height.
    float HeightAboveMap() const;

    // The gesture handlers (public for tests that drive a recogniser's state by hand).
    void OnPan(engine::gesture::Recognizer& gesture);
    void OnScale(engine::gesture::Recognizer& gesture);

protected:
    void Awake() override { instance = this; }
    void Update() override;
    void OnDestroy() override { RemoveGestures(); }

private:
    void CreateGestures();
    void ComputeClamp();
    void PlaceAtTop();
    void SmoothZoom();
    void RemoveGestures();
};

// Writes its value into a float configuration entry (a designer hook), e.g. a pan speed button.
class ValueCopier : public engine::Behaviour {
public:
    std::shared_ptr<ConfigEntity> target;
    float value = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("value", value);
    }

    // Nothing without a target.
    void Apply();
};

}  // namespace game
