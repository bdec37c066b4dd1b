// The camera rumble that dies away, the noise-driven lamp, the timeline starter and the floor of
// automatic spawn ids.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/camera_noise_decay.h"
#include "frontend/light_noise_flicker.h"
#include "frontend/spawn_id_start.h"
#include "frontend/timeline_starter.h"
#include "mission/spawn_counter.h"
#include "platform/anim/noise.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera_brain.h"
#include "platform/servers/input_server.h"
#include "platform/servers/servers.h"

namespace game {
namespace {

// A camera with a live view, its shake and the rumble beside it.
class CameraNoiseDecayTest : public ::testing::Test {
protected:
    // The decay works per second: 30 times 1/60 takes 0.5 off the intensity each frame. One frame
    // runs here, so the tests begin with the components past their first frame.
    CameraNoiseDecayTest() {
        brain.views = {&view};
        rumble.decay = 30.0f;  // half the intensity a frame at 1/60 s
        rumble.amplitude = 0.2f;
        engine.Step();
    }
    // The offset component may be absent from the view's object; that counts as no displacement.
    engine::Vector3 Offset() const {
        const auto* o = view.gameObject().GetComponent<engine::CameraOffset>();
        return o ? o->offset : engine::Vector3::zero();
    }
    // Pushes a single event for each of the two keys. A key then counts as held until its KeyUp,
    // so one call lasts over several frames.
    void Keys(engine::InputEventKind kind) {
        for (engine::KeyCode key : {engine::KeyCode::S, engine::KeyCode::Alpha1}) {
            engine::InputEvent e;
            e.key = key;
            e.kind = kind;
            engine::Servers::Current().input().Push(e);
        }
    }
    // Members are built in the order they are declared, so the engine must stay ahead of the
    // references whose initialisers create game objects.
    engine::Engine engine;
    engine::CameraView& view = engine::GameObject::Create("View").AddComponent<engine::CameraView>();
    engine::GameObject& rig = engine::GameObject::Create("Camera");
    engine::CameraBrain& brain = rig.AddComponent<engine::CameraBrain>();
    CameraShake& shake = rig.AddComponent<CameraShake>();
    CameraNoiseDecay& rumble = rig.AddComponent<CameraNoiseDecay>();
};

// Traced: 3 is clamped to 1. The first frame shakes at 1 * 0.2 = 0.2, then falls to 0.5. The
// second falls to 0 and writes a gain of 0 instead of 0.5 * 0.2 = 0.1. The third finds nothing
// left and ends the shake.
TEST_F(CameraNoiseDecayTest, TheShakeFollowsTheFallingIntensityAndStopsTheFrameItRunsOut) {
    rumble.AddIntensity(3.0f);
    EXPECT_FLOAT_EQ(rumble.intensity, 1.0f) << "clamped to 1";
    engine.Step();
    EXPECT_TRUE(shake.shaking);
    EXPECT_FLOAT_EQ(shake.intensity, 0.2f) << "the frame's gain is the intensity before it falls";
    EXPECT_NEAR(rumble.intensity, 0.5f, 1e-5f);
    engine.Step();
    EXPECT_FLOAT_EQ(rumble.intensity, 0.0f);
    EXPECT_FLOAT_EQ(shake.intensity, 0.0f) << "no faint rumble left at the last gain";
    engine.Step();
    EXPECT_FALSE(shake.shaking);
    EXPECT_EQ(Offset(), engine::Vector3::zero());
    // The lower clamp: a negative amount can't push the intensity below 0.
    rumble.AddIntensity(-1.0f);
    EXPECT_FLOAT_EQ(rumble.intensity, 0.0f);
}

TEST_F(CameraNoiseDecayTest, SAndOneAddIntensityEveryFrameOnlyInDevelopmentBuilds) {
    // Without decay the sum of what the keys add can be read directly.
    rumble.decay = 0.0f;
    engine::LogCapture log;
    rumble.developmentKeys = false;
    Keys(engine::InputEventKind::KeyDown);
    engine.Step(3);
    EXPECT_FLOAT_EQ(rumble.intensity, 0.0f) << "a release build ignores the keys";
    EXPECT_FALSE(shake.shaking);
    // The keys are still down from the single push above, so no new event is needed. Three frames
    // add 0.1 each and log one line each.
    rumble.developmentKeys = true;
    engine.Step(3);
    EXPECT_NEAR(rumble.intensity, 0.3f, 1e-5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, {"rumble"}), 3);
    EXPECT_TRUE(shake.shaking);
    Keys(engine::InputEventKind::KeyUp);
    engine.Step(3);
    EXPECT_NEAR(rumble.intensity, 0.3f, 1e-5f);
}

// The light gets noise times 10, so 0.4 gives 4. The noise is sampled at 0.75 times the running
// time, so after 2 seconds x is 1.5.
TEST(LightNoiseFlicker, ShinesAtTheNoiseTimesTheMaximumAndRestartsItsTimePastAThousand) {
    engine::Engine engine;
    std::vector<float> inputs;
    engine::Noise::Override source([&](float x, float y) {
        inputs.push_back(x);
        EXPECT_EQ(y, 0.0f);
        return 0.4f;
    });
    auto& lamp = engine::GameObject::Create("Lamp").AddComponent<engine::Light>();
    auto& flicker = engine::GameObject::Create("Flicker").AddComponent<LightNoiseFlicker>();
    flicker.light = &lamp;
    flicker.Step(2.0f);
    EXPECT_FLOAT_EQ(lamp.intensity, 4.0f);
    EXPECT_FLOAT_EQ(inputs.back(), 0.75f * 2.0f);
    // The limit is tested before the step is added: 1000 is not past it and becomes 1000.5. The
    // next call finds that value above the limit, restarts from 0 and adds 0.25.
    flicker.time = 1000.0f;
    flicker.Step(0.5f);
    EXPECT_FLOAT_EQ(flicker.time, 1000.5f) << "at 1000 it goes on";
    flicker.Step(0.25f);
    EXPECT_FLOAT_EQ(flicker.time, 0.25f);
    EXPECT_FLOAT_EQ(inputs.back(), 0.75f * 0.25f);
    // Restore writes the full maximum, whatever the noise last gave.
    flicker.Restore();
    EXPECT_FLOAT_EQ(lamp.intensity, 10.0f);
    engine.Step();
    EXPECT_NEAR(flicker.time, 0.25f + 1.0f / 60.0f, 1e-5f) << "the frame's game time, at speed 1 without a clock";
}

TEST(LightNoiseFlicker, WithoutALightItLogsOnceAndDoesNothing) {
    engine::Engine engine;
    engine::LogCapture log;
    auto& flicker = engine::GameObject::Create("Flicker").AddComponent<LightNoiseFlicker>();
    // Three frames must produce a single error, and the time stays at 0 because a flicker without
    // a light doesn't advance it.
    engine.Step(3);
    flicker.Restore();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"Flicker", "light"}), 1);
    EXPECT_EQ(flicker.time, 0.0f);
}

TEST(TimelineStarter, PlaysItsObjectsDirectorOrLogsAnErrorWithoutOne) {
    engine::Engine engine;
    engine::LogCapture log;
    engine::GameObject& go = engine::GameObject::Create("Intro");
    auto& director = go.AddComponent<engine::PlayableDirector>();
    director.Stop();  // as a director that does not play on waking
    go.AddComponent<TimelineStarter>();
    // Adding the starter changes nothing yet; the director is started by the frame that follows.
    EXPECT_FALSE(director.playing());
    engine::GameObject::Create("Bare").AddComponent<TimelineStarter>();
    engine.Step();
    EXPECT_TRUE(director.playing());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"Bare", "director"}), 1);
}

// Next raises the counter and returns the new value, so a start value of 1000 makes 1001 the first
// id. The check needs the counter to stand at or below 1000 beforehand.
TEST(SpawnIdStart, RaisesTheCounterToItsStartValueAndNeverLowersIt) {
    engine::Engine engine;
    auto& high = engine::GameObject::Create("High").AddComponent<SpawnIdStart>();
    high.startValue = 1000;
    auto& later = engine::GameObject::Create("Later").AddComponent<SpawnIdStart>();
    // Keeps this one out of the first frame, so that its values take effect only through the
    // explicit Apply calls.
    later.applyOnStart = false;
    engine.Step();
    EXPECT_EQ(SpawnCounter::Next(), 1001);
    // The counter stands at 1001 here, so 10 is ignored and the next id is 1002. The later 2000 is
    // higher and does take effect.
    later.SetStartValue(10);
    later.Apply();
    EXPECT_EQ(SpawnCounter::Next(), 1002) << "ids handed out stay unique";
    later.SetStartValue(2000);
    later.Apply();
    EXPECT_EQ(SpawnCounter::Next(), 2001);
}

}  // namespace
}  // namespace game
