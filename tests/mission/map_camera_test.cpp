/*
 * Drives a MapCameraController through zoom calls, touches and engine frames and checks where its
 * camera ends up. The fixture builds map, camera and controller but leaves Initialize to the
 * tests, because limits, clamp and gestures depend on it. Touches go straight to the
 * GestureManager on the fixture's own clock, and a pan moves the camera within that call. Zoom and
 * pinch change targetHeight instead, and the camera catches up as the engine steps. The pan speed
 * is a setting shared between test and controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/game_state_flags.h"
#include "mission/map_camera_controller.h"
#include "mission/map_grid.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/gesture/gesture.h"
#include "platform/render/camera.h"

namespace game {
namespace {

using engine::Vector3;
using engine::gesture::GestureManager;
using engine::TouchEvent;
using engine::TouchPhase;

// A map grid with camera limits (0..4 in x and z, up to 3 above the map), and a 60-degree camera
// looking down with its controller, on the default 1280 x 720 display.
class MapCameraTest : public ::testing::Test {
protected:
    MapCameraTest() {
        engine::GameObject& map = engine::GameObject::Create("Map");
        map.transform().SetPosition({0, mapY, 0});
        MapGrid& grid = map.AddComponent<MapGrid>();
        grid.addDefaultArea = false;
        grid.cameraMin = {0, 0.4f, 0};
        grid.cameraMax = {4, 3, 4};
        engine::GameObject& go = engine::GameObject::Create("MapCamera");
        // Height 10 is above the limit of 3, so a test can tell from the position whether
        // Initialize has run.
        go.transform().SetPosition({2, 10, 2});
        camera = &go.AddComponent<engine::Camera>();
        camera->fieldOfView = 60;
        controller = &go.AddComponent<MapCameraController>();
        controller->mapCamera = camera;
        speed = std::make_shared<ConfigEntity>();
        speed->valueType = ConfigValueType::Float;
        speed->persistOnChange = false;
        // World units per pixel for each unit of camera height: at height 3, 100 px move the
        // camera by 100 * 0.002 * 3 = 0.6.
        speed->currentFloat = 0.002f;
        controller->panSettings = speed;
    }
    Vector3 Position() const { return camera->transform().position(); }
    // Runs finger steps through the gesture kit.
    void Steps(std::vector<TouchEvent> steps) {
        now += 0.05;
        GestureManager::Get().Process(steps, now);
    }
    static TouchEvent T(TouchPhase phase, float x, float y, int finger = 0) { return {finger, phase, {x, y}}; }

    engine::Engine engine;
    float mapY = 0;
    engine::Camera* camera = nullptr;
    MapCameraController* controller = nullptr;
    std::shared_ptr<ConfigEntity> speed;
    double now = 0;
};

// The inset is zero, so the clamp is worked out before the target rises to the top: at height 3 it
// would be 3 / tan 60 = 1.73 in z.
TEST_F(MapCameraTest, AtTheMapsHeightTheClampIsTheGridsLimitsAndTheCameraStartsAtTheTop) {
    engine::LogCapture log;
    controller->Initialize();
    EXPECT_EQ(controller->clampMin, (Vector3{0, 0, 0}));
    EXPECT_EQ(controller->clampMax, (Vector3{4, 0, 4}));
    EXPECT_FLOAT_EQ(controller->maxHeight, 3.0f);
    EXPECT_FLOAT_EQ(controller->minHeight, 0.1f);
    EXPECT_EQ(Position(), (Vector3{2, 3, 2}));
    EXPECT_FLOAT_EQ(controller->targetHeight, 3.0f);
    const auto pan = controller->panGesture;
    controller->Initialize();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, {"MapCameraController"}), 2) << "logs twice";
    EXPECT_EQ(controller->panGesture, pan) << "initialises once";
    EXPECT_EQ(Position(), (Vector3{2, 3, 2}));
}

TEST(MapCameraClamp, TheInsetIsTheHeightOverTheWholeFieldOfViewWidenedByTheAspect) {
    engine::Engine engine;
    engine::GameObject& map = engine::GameObject::Create("Map");
    map.transform().SetPosition({0, 0.5f, 0});
    MapGrid& grid = map.AddComponent<MapGrid>();
    grid.addDefaultArea = false;
    grid.cameraMax = {10, 3, 8};
    engine::GameObject& go = engine::GameObject::Create("MapCamera");
    auto& camera = go.AddComponent<engine::Camera>();
    camera.fieldOfView = 60;
    auto& c = go.AddComponent<MapCameraController>();
    c.mapCamera = &camera;
    // Set before Initialize, which takes the inset from it: 2.5 - 0.5 is 2 above the map, and 2 /
    // tan 60 = 1.155, so z runs from 1.155 to 6.845 and x, times 16 / 9, from 2.053 to 7.947.
    c.targetHeight = 2.5f;
    c.Initialize();
    const float k = 2.0f / std::tan(60.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(c.clampMin.z, k);
    EXPECT_FLOAT_EQ(c.clampMax.z, 8 - k);
    EXPECT_FLOAT_EQ(c.clampMin.x, k * 1280.0f / 720.0f);
    EXPECT_FLOAT_EQ(c.clampMax.x, 10 - k * 1280.0f / 720.0f);
    EXPECT_FLOAT_EQ(c.maxHeight, 3.5f);
    EXPECT_FLOAT_EQ(c.minHeight, 0.6f);
}

TEST_F(MapCameraTest, ZoomStopsAtBothEndsAndTheCameraFollowsSmoothlyOnRealTimeWhilePaused) {
    controller->Initialize();
    for (int i = 0; i < 5; ++i) controller->ZoomOut();
    EXPECT_FLOAT_EQ(controller->targetHeight, 3.0f);
    for (int i = 0; i < 40; ++i) controller->ZoomIn();
    EXPECT_FLOAT_EQ(controller->targetHeight, 0.1f);

    GameStateFlags::SetPaused(true);
    engine.Step(6);
    const float early = Position().y;
    EXPECT_LT(early, 3.0f) << "paused, the zoom still moves";
    EXPECT_GT(early, 0.1f) << "smoothed, not a jump";
    controller->ZoomOut();  // only the target changes
    EXPECT_FLOAT_EQ(Position().y, early);
    engine.StepSeconds(10);
    EXPECT_NEAR(Position().y, 0.2f, 1e-3f);
    EXPECT_EQ(Position().x, 2.0f);
}

TEST_F(MapCameraTest, APinchMovesTheTargetHeightAgainstTheSpreadAndAFactorOfOneChangesNothing) {
    controller->Initialize();
    // Set after Initialize, which would put it back to the top, and away from both limits so that
    // no clamping hides a change.
    controller->targetHeight = 2.0f;
    Steps({T(TouchPhase::Began, 400, 300, 1), T(TouchPhase::Began, 600, 300, 2)});
    Steps({T(TouchPhase::Moved, 380, 300, 1)});  // 220 apart: the pinch begins
    Steps({T(TouchPhase::Moved, 380, 300, 1)});  // no change: a factor of exactly 1
    EXPECT_FLOAT_EQ(controller->targetHeight, 2.0f);
    // The distance goes from 220 to 242, a factor of 1.1. Its sixth power is 1.772, so the target
    // falls by 0.772 to 1.228.
    Steps({T(TouchPhase::Moved, 622, 300, 2)});  // spread by 10 %: closer
    const float spread = std::pow(1.1f, 6.0f);
    EXPECT_NEAR(controller->targetHeight, 2.0f + (1 - spread), 1e-4f);
    // Closing: each step raises the target by at most pinchZoomFactor (a factor near 0), up to the top.
    Steps({T(TouchPhase::Moved, 600, 300, 2), T(TouchPhase::Moved, 500, 300, 1), T(TouchPhase::Moved, 560, 300, 1)});
    // One step adds less than 1, so from 1.228 a single one would stop below 2.228. Reaching 3
    // shows that moves passed in one call count as separate steps.
    EXPECT_FLOAT_EQ(controller->targetHeight, 3.0f);
    Steps({T(TouchPhase::Ended, 560, 300, 1), T(TouchPhase::Ended, 600, 300, 2)});

    GameStateFlags::SetFlag13(true);  // a token is dragged: no pinch
    Steps({T(TouchPhase::Began, 400, 300, 1), T(TouchPhase::Began, 600, 300, 2)});
    Steps({T(TouchPhase::Moved, 300, 300, 1)});
    Steps({T(TouchPhase::Moved, 800, 300, 2)});
    EXPECT_FLOAT_EQ(controller->targetHeight, 3.0f) << "the spread is ignored";
}

TEST_F(MapCameraTest, APanFollowsTheFingerFromItsStartScaledByHeightAndClamped) {
    controller->Initialize();  // at (2, 3, 2)
    Steps({T(TouchPhase::Began, 500, 300)});
    Steps({T(TouchPhase::Moved, 520, 300)});  // begins here: the start values
    Steps({T(TouchPhase::Moved, 620, 250)});
    // 100 px right and 50 px down at speed 0.002 and height 3: 0.6 west, 0.3 north.
    EXPECT_NEAR(Position().x, 2 - 100 * 0.002f * 3, 1e-5f);
    EXPECT_NEAR(Position().z, 2 + 50 * 0.002f * 3, 1e-5f);
    EXPECT_NEAR(controller->panTarget.x, 1.4f, 1e-5f);
    speed->currentFloat = 0.02f;  // read at every step
    // The new speed applies to the whole 300 px from the start, not just the latest 200: 2 - 300 *
    // 0.02 * 3 = -16. panTarget keeps that value, while the camera stops at the limit, 0.
    Steps({T(TouchPhase::Moved, 820, 300)});
    EXPECT_NEAR(controller->panTarget.x, 2 - 300 * 0.02f * 3, 1e-4f);
    EXPECT_EQ(Position().x, 0.0f) << "clamped";
    Steps({T(TouchPhase::Ended, 820, 300)});

    // Closed gate: a pan that begins now is ignored, and when the gate opens its steps still
    // work from the previous pan's start values.
    GameStateFlags::SetFlag13(true);
    Steps({T(TouchPhase::Began, 100, 100)});
    Steps({T(TouchPhase::Moved, 150, 100)});
    // Measured from the old start at 520, this would send x to 2 + 360 * 0.06 = 23.6, clamped to
    // 4, so staying at 0 shows that steps are blocked too.
    Steps({T(TouchPhase::Moved, 160, 100)});
    EXPECT_EQ(Position().x, 0.0f);
    GameStateFlags::SetFlag13(false);
    // Exactly the old start point, so the offset is zero and the camera returns to (2, 2) at
    // whatever speed. A start taken from this pan would leave x clamped at 0.
    Steps({T(TouchPhase::Moved, 520, 300)});
    EXPECT_NEAR(Position().x, 2.0f, 1e-5f) << "from the earlier start (2, 520)";
    EXPECT_NEAR(Position().z, 2.0f, 1e-5f);
    Steps({T(TouchPhase::Ended, 520, 300)});
}

TEST_F(MapCameraTest, BeforeInitialiseNothingMovesAndCentringInitialisesFirst) {
    Steps({T(TouchPhase::Began, 500, 300)});
    Steps({T(TouchPhase::Moved, 600, 300)});
    engine.Step(3);
    EXPECT_EQ(Position(), (Vector3{2, 10, 2}));
    // The middle argument does not become the camera's height, which Initialize sets to 3; 9 and
    // -1 are clamped to 4 and 0.
    MapCameraController::CentreOn(9, 0, -1);
    EXPECT_TRUE(controller->initialized);
    EXPECT_EQ(Position(), (Vector3{4, 3, 0})) << "inside the map's limits, at the top";
}

TEST_F(MapCameraTest, TeardownRemovesTheRecognisersAndAValueCopierSetsThePanSpeed) {
    controller->Initialize();
    // A copy of the handle, so the recogniser can still be asked for its state after the
    // controller is gone.
    const auto pan = controller->panGesture;
    engine::GameObject& go = engine::GameObject::Create("Speed");
    ValueCopier& copier = go.AddComponent<ValueCopier>();
    copier.Apply();  // no target: nothing
    copier.target = speed;
    copier.value = 0.005f;
    copier.Apply();
    EXPECT_FLOAT_EQ(speed->GetFloat(), 0.005f);
    engine::DestroyImmediate(controller->gameObject());
    Steps({T(TouchPhase::Began, 500, 300)});
    // Far enough to begin a pan if the recogniser still received touches: 20 px did so in the pan
    // test.
    Steps({T(TouchPhase::Moved, 600, 300)});
    EXPECT_EQ(pan->state(), engine::gesture::GestureState::Possible) << "removed from the manager";
}

}  // namespace
}  // namespace game
