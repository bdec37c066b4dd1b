// The frame pass's cameras (viewports, depth, background, layers) and the world effects it
// draws: lines, particles, lights and material properties, read back from the headless canvas.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/quality_settings.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/io/sprite.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/servers/servers.h"

namespace engine {
namespace {

// An orthographic size of 5 spans 5 world units from the centre to the top edge. On the
// 600-pixel-high display that is 300 pixels, or 60 pixels per unit, with the world origin at pixel
// (400, 300).
class WorldEffectsTest : public ::testing::Test {
protected:
    WorldEffectsTest() {
        // Looking straight down on the x-z plane from 10 up.
        camera.transform().SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(90, 0, 0));
        camera.orthographic = true;
        camera.orthographicSize = 5;
    }
    // The cast holds because the fixture installs the headless servers before a test body runs.
    HeadlessCanvasServer& Canvas() { return static_cast<HeadlessCanvasServer&>(Servers::Current().canvas()); }
    // Requests a frame and then steps once, so the canvas's last-frame records describe the scene
    // as it stands now.
    void Frame() {
        Servers::Current().RequestFrame();
        engine.Step();
    }
    // Four pixels at 4 pixels per unit make a picture one world unit wide, placed at the origin
    // and turned to lie flat in the plane the camera looks down on.
    SpriteRenderer& Picture(int layer) {
        GameObject& go = GameObject::Create("Picture");
        go.SetLayer(layer);
        go.transform().SetRotation(Quaternion::Euler(90, 0, 0));
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.sprite = Sprite::Create(std::make_shared<Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f);
        return sr;
    }

    // The order of these members matters: the servers are installed by the initialiser of
    // headless, which has to run after the engine is built and before the camera is created. The
    // bool has no other use.
    Engine engine;
    // An 800 x 600 display, before any camera registers with it.
    bool headless = (engine.SetServers(MakeHeadlessServers({800, 600})), true);
    Camera& camera = GameObject::Create("Main").AddComponent<Camera>();
};

TEST_F(WorldEffectsTest, CamerasDrawInDepthOrderInsideTheirViewportsAndABarsCameraIsNeverMain) {
    Picture(0);
    // The rect is in fractions of the display: 0.125 of 600 gives the 75-pixel offset, and 0.75 of
    // 600 gives the height of 450. The same margin is left above and below.
    camera.rect = {0, 0.125f, 1, 0.75f};
    camera.backgroundColor = {0.2f, 0.3f, 0.2f, 1};
    auto& bars = GameObject::Create("Bars").AddComponent<Camera>();
    bars.depth = -100;
    bars.cullingMask = 0;
    EXPECT_EQ(Camera::main(), &camera) << "a camera that draws no layer is no view";
    Frame();
    // The bars camera clears the frame and draws nothing; the map camera paints its viewport
    // (top-left pixels) and draws the picture once.
    ASSERT_EQ(Canvas().lastViewports().size(), 1u);
    const ScreenRect r = Canvas().lastViewports()[0].rect;
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 75);
    EXPECT_FLOAT_EQ(r.width, 800);
    EXPECT_FLOAT_EQ(r.height, 450);
    EXPECT_EQ(Canvas().lastFrame().textures, 1);

    camera.clearFlags = CameraClearFlags::Depth;
    Frame();
    EXPECT_TRUE(Canvas().lastViewports().empty()) << "a depth-only camera paints no background";
}

TEST_F(WorldEffectsTest, ACullingMaskLeavesOutTheLayersItDoesNotName) {
    Picture(0);
    Picture(3);
    // Clears bit 3 and leaves the other bits set, so the picture on layer 0 is drawn and the one
    // on layer 3 is not.
    camera.cullingMask = ~(1 << 3);
    Frame();
    EXPECT_EQ(Canvas().lastFrame().textures, 1);
}

TEST_F(WorldEffectsTest, ALineIsProjectedDashedAndHiddenWhenDisabled) {
    auto& line = GameObject::Create("Route").AddComponent<LineRenderer>();
    // At 60 pixels per unit, x = 5 lands at 400 + 300 = 700, and z = -5 lands at 300 + 300 = 600.
    line.SetPositions({{0, 0, 0}, {5, 0, 0}, {5, 0, -5}});
    line.dashLength = 6;
    line.gapLength = 4;
    line.color = {1, 0, 0, 1};
    line.material.SetFloat("_Alpha", 0.5f);
    Frame();
    ASSERT_EQ(Canvas().lastLines().size(), 1u);
    const auto& drawn = Canvas().lastLines()[0];
    ASSERT_EQ(drawn.points.size(), 3u);
    // 5 world units are half the height of 600 pixels: +x is right, -z is down the screen.
    EXPECT_NEAR(drawn.points[0].x, 400, 1e-3);
    EXPECT_NEAR(drawn.points[0].y, 300, 1e-3);
    EXPECT_NEAR(drawn.points[1].x, 700, 1e-3);
    EXPECT_NEAR(drawn.points[2].y, 600, 1e-3);
    // The dash length reaches the canvas unscaled, unlike the points, so zooming the camera would
    // not stretch the pattern.
    EXPECT_EQ(drawn.dash, 6);
    EXPECT_FLOAT_EQ(drawn.color.a, 0.5f);

    line.SetEnabled(false);
    Frame();
    EXPECT_TRUE(Canvas().lastLines().empty());
    // Enabling the line again leaves its point count as the one reason for it not to be drawn.
    line.SetEnabled(true);
    line.SetPositionCount(1);
    Frame();
    EXPECT_TRUE(Canvas().lastLines().empty()) << "one point is no line";
}

TEST_F(WorldEffectsTest, MaterialAlphaAndPulse) {
    // With no properties set, Apply returns the alpha unchanged whatever the time.
    MaterialProperties m;
    EXPECT_FLOAT_EQ(m.Apply({1, 1, 1, 0.8f}, 3).a, 0.8f);
    m.SetFloat("_Pulse", 1.0f);
    EXPECT_FLOAT_EQ(m.Apply({1, 1, 1, 0.8f}, 0).a, 0.8f) << "the pulse peaks on whole cycles";
    EXPECT_FLOAT_EQ(m.Apply({1, 1, 1, 0.8f}, 0.5f).a, 0.2f) << "and falls to a quarter half-way";
    m.SetFloat("_Alpha", 0.5f);
    // The two properties multiply: 0.8 times the pulse's peak of 1 times 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(m.Apply({1, 1, 1, 0.8f}, 0).a, 0.4f);
    EXPECT_EQ(m.floats.size(), 2u) << "setting a name again overwrites it";
}

TEST_F(WorldEffectsTest, ParticlesLiveOnTheGameClockFromTheirOwnStreamAndAreDrawn) {
    GameObject& go = GameObject::Create("Smoke");
    go.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    auto& smoke = go.AddComponent<ParticleSystem>();
    // Turning off both automatic start and steady emission leaves the burst as the sole source, so
    // Play yields exactly ten particles.
    smoke.playOnAwake = false;
    smoke.emitting = false;
    smoke.burstCount = 10;
    smoke.lifetime = 1.0f;
    smoke.startSize = 1.0f;
    const Random::State before = Random::state();
    smoke.Play();
    EXPECT_EQ(smoke.particleCount(), 10);
    EXPECT_TRUE(Random::state() == before) << "the game's generator is never drawn from";
    for (const auto& p : smoke.particles()) EXPECT_NEAR(p.position.y, 0.0f, 1e-5f) << "in the map's plane";
    // Stop ends emission but keeps the living particles, so the next frame still draws all ten,
    // one texture each.
    smoke.Stop();
    Frame();
    EXPECT_EQ(Canvas().lastFrame().textures, 10);

    Time::SetTimeScale(0.0f);
    // 120 frames are two seconds, twice the lifetime, so the particles would be gone if they aged
    // in real time.
    engine.Step(120);
    EXPECT_EQ(smoke.particleCount(), 10) << "a pause holds them";
    Time::SetTimeScale(1.0f);
    // One frame more than the 60 that make up the lifetime, so that rounding in the summed frame
    // times cannot leave a particle just short of its end.
    engine.Step(61);
    EXPECT_EQ(smoke.particleCount(), 0) << "a second later they are gone";

    smoke.rateOverTime = 30;
    smoke.emitting = true;
    // Half a second at 30 per second gives 15; the tolerance of one allows for a particle due
    // right at the boundary. Setting emitting is enough to start again after Stop, with no second
    // Play.
    engine.Step(30);
    EXPECT_NEAR(smoke.particleCount(), 15, 1);
}

TEST_F(WorldEffectsTest, AtTheLowestQualityNoParticlesAndNoLights) {
    auto& smoke = GameObject::Create("Smoke").AddComponent<ParticleSystem>();
    QualitySettings::SetQualityLevel(0);
    smoke.burstCount = 5;
    smoke.Play();
    EXPECT_EQ(smoke.particleCount(), 0);
    QualitySettings::SetQualityLevel(1);
    // The first Play left nothing waiting: after the level is raised, a new call is needed and
    // brings just its own burst of five.
    smoke.Play();
    EXPECT_EQ(smoke.particleCount(), 5);
    // Lowering the level while particles are alive must clear them within one step, not just block
    // new ones.
    QualitySettings::SetQualityLevel(0);
    engine.Step();
    EXPECT_EQ(smoke.particleCount(), 0);
}

TEST(Light, BrightnessFollowsTheIntensityDownToTheAmbientFloor) {
    Engine engine;
    auto& light = GameObject::Create("Lamp").AddComponent<Light>();
    light.referenceIntensity = 5;
    light.ambient = 0.2f;
    light.color = {1, 0.5f, 1, 1};
    struct Case {
        float intensity;
        float brightness;
    };
    // Brightness runs linearly from the ambient floor to 1 as intensity goes from 0 to the
    // reference: 2.5 of 5 is half, so 0.2 + 0.8 * 0.5 = 0.6. Above the reference it stays at 1,
    // and below zero it stays at 0.2. Green is half of that because the light's colour has 0.5
    // there.
    for (const Case c : {Case{5, 1}, Case{10, 1}, Case{0, 0.2f}, Case{2.5f, 0.6f}, Case{-3, 0.2f}}) {
        light.intensity = c.intensity;
        EXPECT_NEAR(light.Factor().r, c.brightness, 1e-6f) << c.intensity;
        EXPECT_NEAR(light.Factor().g, 0.5f * c.brightness, 1e-6f) << c.intensity;
    }
}

TEST(CameraOffset, TheLiveViewsOffsetRidesOnTopOfTheCamerasOwnMoves) {
    Engine engine;
    GameObject& view = GameObject::Create("Map view");
    view.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    auto& v = view.AddComponent<CameraView>();
    auto& brain = GameObject::Create("Camera").AddComponent<CameraBrain>();
    brain.views = {&v};
    // This step lets the brain cut to its first view before the pan; otherwise the cut would
    // overwrite the panned position.
    engine.Step();
    brain.transform().SetPosition({3, 10, 3});  // panned by its controller
    auto& offset = view.AddComponent<CameraOffset>();
    offset.offset = {0.5f, 0.25f, 0};
    engine.Step();
    // The view's x is world x; its y (turned down to the map) is world +z.
    EXPECT_NEAR(brain.transform().position().x, 3.5f, 1e-5f);
    EXPECT_NEAR(brain.transform().position().z, 3.25f, 1e-5f);
    // The pan starts from the offset position: 3.5 + 1 = 4.5. Dropping the offset must take away
    // just the 0.5 added earlier and give 4.0; going back to a remembered position would lose the
    // pan.
    brain.transform().SetPosition(brain.transform().position() + Vector3{1, 0, 0});
    offset.offset = Vector3::zero();
    engine.Step();
    EXPECT_NEAR(brain.transform().position().x, 4.0f, 1e-5f) << "the pan stays, the offset goes";
    EXPECT_NEAR(brain.transform().position().z, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
