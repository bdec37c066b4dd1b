/*
 * Drives a camera over the map from gestures and buttons. Panning writes x and z to the camera at
 * once, while zoom input changes only targetHeight, and Update then eases the camera's y toward
 * it. Both stay inside limits that Initialize computes once from the map grid. CentreOn works on
 * the static instance and initialises it first if needed.
 */
#include "mission/map_camera_controller.h"

#include "foundation/game_state_flags.h"
#include "mission/map_grid.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/servers/servers.h"

namespace game {

using engine::gesture::GestureManager;
using engine::gesture::GestureState;

// ComputeClamp must come before PlaceAtTop: it sets maxHeight, which PlaceAtTop uses, and it reads
// targetHeight, which PlaceAtTop overwrites.
void MapCameraController::Initialize() {
    engine::Debug::Log("MapCameraController: initialise");
    if (initialized) return;
    CreateGestures();
    ComputeClamp();
    PlaceAtTop();
    initialized = true;
}

void MapCameraController::CreateGestures() {
    scaleGesture = std::make_shared<engine::gesture::ScaleRecognizer>();
    scaleGesture->thresholdUnits = scaleThreshold;
    scaleGesture->zoomSpeed = 6.0f;
    // The handlers hold a Ref and test it at each call, so a gesture event that arrives once the
    // Ref is empty does nothing.
    const engine::Ref<MapCameraController> self(this);
    scaleGesture->onStateChanged.push_back([self](engine::gesture::Recognizer& g) {
        if (self) self->OnScale(g);
    });
    panGesture = std::make_shared<engine::gesture::PanRecognizer>();
    panGesture->onStateChanged.push_back([self](engine::gesture::Recognizer& g) {
        if (self) self->OnPan(g);
    });
    // Both permissions let one two-finger gesture pan and zoom together instead of the first
    // recogniser shutting out the other.
    panGesture->AllowSimultaneousWithAll();
    scaleGesture->AllowSimultaneousWith(panGesture);
    GestureManager::Get().Add(scaleGesture);
    GestureManager::Get().Add(panGesture);
}

void MapCameraController::ComputeClamp() {
    // Read through the static instance, as the limits belong to the scene's one map camera.
    if (!instance || !instance->mapCamera) {
        engine::Debug::LogError("MapCameraController: no map camera; the limits cannot be computed");
        return;
    }
    const float h = targetHeight;
    const float mapY = MapGrid::GetMapPosition().y;
    const engine::Vector3 a = MapGrid::GetCameraMin();
    const engine::Vector3 b = MapGrid::GetCameraMax();
    const float t = std::tan(instance->mapCamera->fieldOfView * 0.017453292f);
    const engine::Vector2Int screen = engine::Servers::Current().display().size();
    const auto w = static_cast<float>(screen.x);
    const auto hh = static_cast<float>(screen.y);
    const float k = (h - mapY) / t;
    clampMin.z = a.z + k;
    clampMax.z = b.z - k;
    // The x inset is the z inset scaled by the screen's aspect ratio: on a 1600 by 900 screen an
    // inset of 0.9 in z becomes 1.6 in x. The screen size is read here once, when the limits are
    // computed.
    clampMin.x = a.x + k * w / hh;
    clampMax.x = b.x - k * w / hh;
    // The y of the camera maximum is an offset above the map, not a world height: with the map at
    // 2 and an offset of 5, maxHeight is 7.
    maxHeight = mapY + b.y;
    minHeight = mapY + minHeightAboveMap;
}

// Sets the camera and the target to the same height, so that SmoothZoom finds nothing to ease and
// the mission does not open with a zoom.
void MapCameraController::PlaceAtTop() {
    if (mapCamera) {
        engine::Transform& t = mapCamera->transform();
        const engine::Vector3 p = t.position();
        t.SetPosition({p.x, maxHeight, p.z});
    }
    targetHeight = maxHeight;
}

void MapCameraController::CentreOn(float x, float /*y*/, float z) {
    if (!instance || !instance->mapCamera) return;
    MapCameraController& c = *instance;
    // The mission's start may come before the scene's own Initialize: the zero limits of an
    // uninitialised camera would send it to the origin.
    if (!c.initialized) c.Initialize();
    engine::Transform& camera = c.mapCamera->transform();
    // Keeps the current y, so a zoom still under way carries on undisturbed.
    camera.SetPosition({engine::Mathf::Clamp(x, c.clampMin.x, c.clampMax.x), camera.position().y,
                        engine::Mathf::Clamp(z, c.clampMin.z, c.clampMax.z)});
}

// Steps add up on the target, not on the camera's present height, so quick presses are not lost
// while the camera is still moving. With a step of 0.1, a target of 0.55 and a minimum of 0.5, the
// result is 0.5.
void MapCameraController::ZoomIn() { targetHeight = engine::Mathf::Clamp(targetHeight - zoomStep, minHeight, maxHeight); }

void MapCameraController::ZoomOut() { targetHeight = engine::Mathf::Clamp(targetHeight + zoomStep, minHeight, maxHeight); }

// OnPan multiplies by this, so the same drag moves the camera further when it is higher. Without a
// camera the height counts as 0.
float MapCameraController::HeightAboveMap() const {
    const float y = mapCamera ? mapCamera->transform().position().y : 0.0f;
    return y - MapGrid::GetMapPosition().y;
}

void MapCameraController::Update() {
    if (initialized) SmoothZoom();
}

// zoomVelocity carries the speed from one frame to the next; clearing it in mid-zoom would make
// the movement falter.
void MapCameraController::SmoothZoom() {
    if (!mapCamera) return;
    engine::Transform& t = mapCamera->transform();
    const engine::Vector3 p = t.position();
    if (p.y == targetHeight) return;
    // Real time: pausing or speeding up the game does not change the zoom.
    const float y = engine::Mathf::SmoothDamp(p.y, targetHeight, zoomVelocity, zoomSmoothTime,
                                              engine::Time::unscaledDeltaTime());
    t.SetPosition({p.x, y, p.z});
}

// Each step is worked out from the camera and finger positions stored at Began, not from the last
// step, so clamping at an edge leaves no accumulated error. The minus sign makes the map follow
// the finger: from x 10, a drag of 50 to the right with factor 0.002 at height 5 gives 10 - 50 *
// 0.002 * 5 = 9.5.
void MapCameraController::OnPan(engine::gesture::Recognizer& gesture) {
    if (!GameStateFlags::IsFlag13Clear() || !gameObject().activeInHierarchy()) return;
    if (!mapCamera || !mapCamera->gameObject().activeInHierarchy()) return;
    engine::Transform& camera = mapCamera->transform();
    const engine::Vector2 focus = gesture.focus();
    if (gesture.state() == GestureState::Began) {
        panStartCamera = camera.position();
        panStartFocus = {focus.x, focus.y, 0.0f};
    } else if (gesture.state() == GestureState::Executing) {
        // Without a settings entry the factor is 0, and dragging leaves the camera at its starting
        // x and z.
        const float s = panSettings ? panSettings->GetFloat() : 0.0f;
        const float d = HeightAboveMap();
        panTarget.x = panStartCamera.x - (focus.x - panStartFocus.x) * s * d;
        panTarget.z = panStartCamera.z - (focus.y - panStartFocus.y) * s * d;
        camera.SetPosition({engine::Mathf::Clamp(panTarget.x, clampMin.x, clampMax.x), camera.position().y,
                            engine::Mathf::Clamp(panTarget.z, clampMin.z, clampMax.z)});
    }
}

void MapCameraController::OnScale(engine::gesture::Recognizer& gesture) {
    if (!GameStateFlags::IsFlag13Clear()) return;
    if (!mapCamera || !mapCamera->gameObject().activeInHierarchy()) return;
    if (gesture.state() != GestureState::Executing) return;
    // The cast needs a ScaleRecognizer, so this handler must not be attached to another kind of
    // gesture.
    const float f = static_cast<engine::gesture::ScaleRecognizer&>(gesture).scaleFactor();
    if (f == 1.0f) return;
    // Spreading the fingers gives a factor above 1 and lowers the target: 1.2 with a
    // pinchZoomFactor of 1 changes it by -0.2.
    targetHeight = engine::Mathf::Clamp(targetHeight + (1.0f - f) * pinchZoomFactor, minHeight, maxHeight);
}

void MapCameraController::RemoveGestures() {
    // Runs on destruction, when the manager may already be gone, and each recogniser is tested
    // because it exists only after Initialize.
    if (!GestureManager::Exists()) return;
    if (scaleGesture) GestureManager::Get().Remove(scaleGesture);
    if (panGesture) GestureManager::Get().Remove(panGesture);
}

// With the camera's panSettings entry as target, the new value takes effect at the next pan step.
void ValueCopier::Apply() {
    if (target) target->SetFloat(value);
}

}  // namespace game
