// The letterbox camera's fitting, the camera shake and the menu's edge look-around.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/camera_shake.h"
#include "frontend/edge_look_around.h"
#include "frontend/impact_effects.h"
#include "frontend/letterbox_camera.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/particle_system.h"
#include "platform/servers/servers.h"
#include "units/impact_hooks.h"

namespace game {
namespace {

// Viewport values are fractions of the screen, so the tolerance of 1e-4 is about a tenth of a
// pixel on a screen 1280 wide. The text names the case that failed.
void ExpectRect(const engine::ViewportRect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-4f) << what;
    EXPECT_NEAR(r.y, y, 1e-4f) << what;
    EXPECT_NEAR(r.width, w, 1e-4f) << what;
    EXPECT_NEAR(r.height, h, 1e-4f) << what;
}

// The ratio kept is 16:9. On 4:3 the height shrinks to (4/3) / (16/9) = 0.75 and leaves 0.25 to
// share out: 0.125 below when centred, all of it below when anchored at the top, as y grows
// upwards. On 19.5:9 the width shrinks to 16 / 19.5 = 0.82051.
TEST(LetterboxCameraEntry, FitsTheRatioInsideItsOwnViewportAtItsAnchor) {
    engine::Engine engine;
    auto& cam = engine::GameObject::Create("Cam").AddComponent<engine::Camera>();
    const float wide = 16.0f / 9.0f;
    struct Case {
        const char* what;
        engine::ViewportRect unshrunk;
        LetterboxAnchor anchor;
        float screen;  // width over height
        engine::ViewportRect expected;
    };
    const Case cases[] = {
        {"4:3 centre", {0, 0, 1, 1}, LetterboxAnchor::Center, 4.0f / 3.0f, {0, 0.125f, 1, 0.75f}},
        {"4:3 top", {0, 0, 1, 1}, LetterboxAnchor::Top, 4.0f / 3.0f, {0, 0.25f, 1, 0.75f}},
        {"19.5:9 centre", {0, 0, 1, 1}, LetterboxAnchor::Center, 19.5f / 9.0f, {0.08974f, 0, 0.82051f, 1}},
        {"19.5:9 left", {0, 0, 1, 1}, LetterboxAnchor::Left, 19.5f / 9.0f, {0, 0, 0.82051f, 1}},
        {"exactly 16:9", {0, 0, 1, 1}, LetterboxAnchor::Center, 1920.0f / 1080.0f, {0, 0, 1, 1}},
        // The left half of a 16:9 screen is 8:9: the picture takes its width, centred in height.
        {"half-screen split", {0, 0, 0.5f, 1}, LetterboxAnchor::Center, wide, {0, 0.25f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        // The viewport is set before the entry is made, because the entry takes it as the unshrunk
        // one. It also undoes the shrinking left by the previous case.
        cam.rect = c.unshrunk;
        LetterboxCameraEntry e(cam, {0.5f, 0.5f});
        e.anchor = c.anchor;
        e.Refresh();
        // Above 1 the screen is too narrow and height is given up (4:3 gives 1.333); below 1 width
        // is given up (19.5:9 gives 0.8205). The split case passes exactly 1 and still loses half
        // its height, because its own viewport is only half as wide as the screen.
        e.Shrink(wide / c.screen);
        ExpectRect(cam.rect, c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.what);
    }
    cam.rect = {0, 0, 1, 1};
    LetterboxCameraEntry e(cam, {0.5f, 0.5f});
    // 12 is outside the named anchors, so this takes the path for unknown values.
    e.SetAnchorPoint(static_cast<LetterboxAnchor>(12));
    EXPECT_EQ(e.anchorPoint, (engine::Vector2{0.5f, 0.5f})) << "an unknown anchor keeps the point";
    e.SetAnchorPoint(LetterboxAnchor::BottomRight);
    EXPECT_EQ(e.anchorPoint, (engine::Vector2{1, 0}));
}

// Members are built in the order written, and the bool exists only for that: its initialiser puts
// the 800 by 600 display in place after the engine and before the first camera. Moving it below
// the cameras would let them register with another display.
class LetterboxCameraTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // A 4:3 display, before any camera registers with it.
    bool headless = (engine.SetServers(engine::MakeHeadlessServers({800, 600})), true);
    engine::Camera& map = engine::GameObject::Create("Map camera").AddComponent<engine::Camera>();
    LetterboxCamera& box = engine::GameObject::Create("Letterbox").AddComponent<LetterboxCamera>();
};

TEST_F(LetterboxCameraTest, CollectsTheScenesCamerasAddsTheBarsAndRefitsWhenTheWindowChanges) {
    box.barColor = {0.1f, 0, 0, 1};
    engine.Step();
    // Only the map camera is listed; the camera that draws the bars does not fit itself.
    ASSERT_EQ(box.GetEntries().size(), 1u);
    ExpectRect(map.rect, 0, 0.125f, 1, 0.75f, "4:3");
    ASSERT_TRUE(box.letterboxCamera);
    // Drawn before the others and with an empty culling mask, the bars' camera shows only its
    // background colour, which stays visible where the fitted cameras do not draw.
    EXPECT_EQ(box.letterboxCamera->depth, -100.0f);
    EXPECT_EQ(box.letterboxCamera->cullingMask, 0);
    EXPECT_EQ(engine::Camera::main(), &map);
    box.barColor = {0, 0, 0.3f, 1};
    // The new window is exactly 16:9, so the full viewport must return. Fitting the already shrunk
    // 0.75 again would never get back to 1.
    engine::Servers::Current().display().SetWindowSize({1280, 720});
    engine.Step();
    ExpectRect(map.rect, 0, 0, 1, 1, "16:9 again, from the unshrunk viewport");
    EXPECT_EQ(box.letterboxCamera->backgroundColor.b, 0.3f) << "a changed colour shows at once";
}

TEST_F(LetterboxCameraTest, ADestroyedCameraLeavesTheListWithoutStoppingTheFrame) {
    engine.Step();
    // The list still holds this camera from the first frame; the next frame has to drop the entry
    // instead of using it.
    engine::DestroyImmediate(map.gameObject());
    engine::LogCapture log;
    engine.Step();
    EXPECT_TRUE(box.GetEntries().empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(LetterboxCameraTest, WithoutCollectingAnEmptyListFitsNothingButTheBarsStillCome) {
    // Set before the first frame, in which the cameras would otherwise be collected. On this 4:3
    // display a collected camera would be cut to a height of 0.75.
    box.collectCameras = false;
    map.depth = -100;
    engine.Step();
    EXPECT_TRUE(box.GetEntries().empty());
    ExpectRect(map.rect, 0, 0, 1, 1, "untouched");
    EXPECT_TRUE(box.letterboxCamera);
}

TEST(LetterboxCamera, ACameraAtTheBarsDepthIsReported) {
    engine::Engine engine;
    engine::GameObject::Create("Deep").AddComponent<engine::Camera>().depth = -100;
    engine::GameObject::Create("Letterbox").AddComponent<LetterboxCamera>();
    engine::LogCapture log;
    engine.Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Together with the count above, this shows that the only error is the one naming the camera
    // and its depth.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"Deep", "-100"}), 1);
}

// The brain gets its view and one frame before any test shakes, since a shake needs a live view.
// Offset() dereferences the view's CameraOffset, which the fixture itself does not add, so the
// tests read it only after a shake has begun.
class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() {
        brain.views = {&view};
        engine.Step();
    }
    engine::Vector3 Offset() const { return view.gameObject().GetComponent<engine::CameraOffset>()->offset; }
    engine::Engine engine;
    engine::CameraView& view = engine::GameObject::Create("View").AddComponent<engine::CameraView>();
    engine::GameObject& rig = engine::GameObject::Create("Camera");
    engine::CameraBrain& brain = rig.AddComponent<engine::CameraBrain>();
    CameraShake& shake = rig.AddComponent<CameraShake>();
};

// The shake of 0.5 s lasts 30 frames: 20 are watched in the loop and 20 more carry it past its
// end, after which the offset must be back at zero.
TEST_F(CameraShakeTest, JittersTheLiveViewWithinTheIntensityUntilTheTimeRunsOut) {
    shake.Shake(0.2f, 0.5f);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        engine.Step();
        EXPECT_LE(std::abs(Offset().x), 0.2f);
        EXPECT_LE(std::abs(Offset().y), 0.2f);
        EXPECT_EQ(Offset().z, 0.0f);
        // A random offset may be 0 in a single frame, so one frame with movement is enough.
        moved = moved || Offset().x != 0.0f;
    }
    EXPECT_TRUE(moved);
    engine.Step(20);
    EXPECT_FALSE(shake.shaking);
    EXPECT_EQ(Offset(), engine::Vector3::zero());
}

TEST_F(CameraShakeTest, DurationZeroEndsOnTheFirstFrameAndAPauseHoldsTheShake) {
    shake.Shake(0.2f, 0.0f);
    engine.Step();
    EXPECT_FALSE(shake.shaking);
    EXPECT_EQ(Offset(), engine::Vector3::zero());

    shake.Shake(0.2f, 0.1f);
    // Under time scale 0 the 30 frames, half a second of real frames, must take nothing from the
    // 0.1 s left. Afterwards 10 frames, about 0.17 s, are enough to end it.
    engine::Time::SetTimeScale(0.0f);
    engine.Step(30);
    EXPECT_TRUE(shake.shaking);
    EXPECT_FLOAT_EQ(shake.timeLeft, 0.1f);
    engine::Time::SetTimeScale(1.0f);
    engine.Step(10);
    EXPECT_FALSE(shake.shaking);
}

// Two ways to have no live view: no brain on the object at all, and a brain whose list of views is
// empty. In both the request is dropped at once and does not wait for a view.
TEST(CameraShake, WithoutALiveViewThereIsNothingToShake) {
    engine::Engine engine;
    auto& shake = engine::GameObject::Create("Camera").AddComponent<CameraShake>();
    shake.Shake();
    EXPECT_FALSE(shake.shaking);
    engine::GameObject& rig = engine::GameObject::Create("Rig");
    rig.AddComponent<engine::CameraBrain>();
    auto& second = rig.AddComponent<CameraShake>();
    engine.Step();
    second.Shake();
    EXPECT_FALSE(second.shaking) << "a brain without views";
}

// Rotations read back as 0 to 360 degrees, so Angles() wraps them: a turn to the left reads as -1
// and not as 359, and can be compared with the limits. x is the pitch and y the yaw.
class EdgeLookAroundTest : public ::testing::Test {
protected:
    engine::Vector2 Angles() const {
        const engine::Vector3 e = look.transform().rotation().eulerAngles();
        return {EdgeLookAround::WrapAngle(e.x), EdgeLookAround::WrapAngle(e.y)};
    }
    engine::Engine engine;
    EdgeLookAround& look = engine::GameObject::Create("Menu camera").AddComponent<EdgeLookAround>();
};

TEST_F(EdgeLookAroundTest, TurnsTowardsTheEdgeWithinTheLimitsAndNotOnTheMargin) {
    look.speed = 60;
    look.minAngles = {-20, -40};
    look.maxAngles = {20, 40};
    // LookAround takes its step from the frame time, so one frame has to run first; at speed 60
    // each call then turns by 1 degree.
    engine.Step();  // 1/60 s: a degree a frame
    look.LookAround({0.005f, 0.5f});
    EXPECT_NEAR(Angles().y, 0.0f, 1e-4f) << "exactly on the margin";
    look.LookAround({0.004f, 0.5f});
    EXPECT_NEAR(Angles().y, -1.0f, 1e-3f);
    // Right edge and bottom edge at once: the yaw goes from -1 back to 0 while the pitch goes to
    // 1.
    look.LookAround({0.999f, 0.001f});
    EXPECT_NEAR(Angles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(Angles().x, 1.0f, 1e-3f) << "at the bottom it looks down";

    // Taken unwrapped, 350 would lie beyond the upper limit of 40; as -10 it is inside and may
    // turn on to -11.
    look.transform().SetRotation(engine::Quaternion::Euler(0, 350, 0));
    look.LookAround({0.0f, 0.5f});
    EXPECT_NEAR(Angles().y, -11.0f, 1e-3f) << "350 counts as -10, within -40";
    look.LookAround({1.0f, 0.5f});
    EXPECT_NEAR(Angles().y, -10.0f, 1e-3f);

    // One degree over the limit already: the camera turns no further, but is not pulled back to 40
    // either.
    look.transform().SetRotation(engine::Quaternion::Euler(0, 41, 0));
    look.LookAround({1.0f, 0.5f});
    EXPECT_NEAR(Angles().y, 41.0f, 1e-3f) << "past the limit it stops";
    look.ResetToRest();
    EXPECT_NEAR(Angles().y, 0.0f, 1e-3f);
}

TEST_F(EdgeLookAroundTest, ZeroLimitsAllowNoTurnAnyWay) {
    look.speed = 60;
    engine.Step();
    // The four corners ask for both signs on both axes; with the limits left as they are at the
    // start, none may turn the camera.
    for (const engine::Vector2 p : {engine::Vector2{0, 0}, engine::Vector2{1, 1}, engine::Vector2{0, 1}, engine::Vector2{1, 0}})
        look.LookAround(p);
    EXPECT_EQ(Angles(), (engine::Vector2{0, 0}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ImpactEffects, AnImpactLeavesSmokeAndAFlashThatGoAndShakesTheCameraOnlyNearIt) {
    engine::Engine engine;
    auto& view = engine::GameObject::Create("Map view").AddComponent<engine::CameraView>();
    // Pitched by 90 degrees the camera looks straight down, so the centre of its picture on the
    // ground is {2, 0, 2}.
    view.transform().SetPositionAndRotation({2, 4, 2}, engine::Quaternion::Euler(90, 0, 0));
    engine::GameObject& rig = engine::GameObject::Create("Map camera");
    rig.AddComponent<engine::Camera>();
    rig.AddComponent<engine::CameraBrain>().views = {&view};
    auto& shake = rig.AddComponent<CameraShake>();
    auto& effects = engine::GameObject::Create("Effects").AddComponent<ImpactEffects>();
    effects.shake = &shake;
    effects.shakeRadius = 1.0f;
    effects.lifetime = 1.0f;
    engine.Step();
    // About 4.24 from the centre (3 along x and 3 along z), well outside the radius of 1.
    RaiseImpact(ImpactKind::MineBlast, {5, 0, 5});
    ASSERT_EQ(effects.spawned(), 1);
    EXPECT_FALSE(shake.shaking) << "far from the camera's centre";
    // The newest child is the effect just made; its particles are summed over all its particle
    // systems.
    const engine::GameObject& puff = *effects.gameObject().children().back();
    int particles = 0;
    for (const auto* p : puff.GetComponents<engine::ParticleSystem>()) particles += p->particleCount();
    EXPECT_GT(particles, 10);
    // 0.5 along x and 0.3 along z are about 0.58 from the centre, inside the radius.
    RaiseImpact(ImpactKind::ArtilleryRound, {2.5f, 0, 2.3f});
    EXPECT_TRUE(shake.shaking);
    // 70 frames are 1.17 s, more than the lifetime of 1 s.
    engine.Step(70);
    EXPECT_TRUE(effects.gameObject().children().empty()) << "each effect removes itself";
    effects.SetEnabled(false);
    RaiseImpact(ImpactKind::AirStrikePass, {2, 0, 2});
    // spawned() counts effects made, not those still alive, so it stays at 2 although both are
    // gone. The third impact falls right at the centre and still adds nothing.
    EXPECT_EQ(effects.spawned(), 2) << "switched off, it leaves the hook";
}

}  // namespace
}  // namespace game
