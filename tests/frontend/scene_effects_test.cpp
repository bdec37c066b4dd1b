// Scene effects: flickering lights and fires on injected noise, the audio-driven light and
// animated prop, the curve fade with its timed events, and timelines at the game's speed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/game_state_flags.h"
#include "frontend/animator_level_driver.h"
#include "frontend/curve_alpha_effect.h"
#include "frontend/light_flicker.h"
#include "frontend/light_intensity_controller.h"
#include "frontend/timeline_speed_sync.h"
#include "platform/anim/noise.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace game {
namespace {

// Above 0.5 the light shines at ten times the noise, so 0.51 gives 5.1. At or below it, a light
// brighter than that product drops to it, as 7 does to 5 at noise 0.5; one that is not brighter
// goes to 0, as 5 does at 0.5 or 3 at 0.4.
TEST(LightFlicker, ShinesAboveTheThresholdAndDimsThenGoesDarkAtOrBelowIt) {
    engine::Engine engine;
    float noise = 0.0f;
    // The noise variable is captured by reference, so assigning to it changes what the next Step
    // samples.
    engine::Noise::Override source([&](float, float) { return noise; });
    auto& lamp = engine::GameObject::Create("Lamp").AddComponent<engine::Light>();
    auto& flicker = engine::GameObject::Create("Flicker").AddComponent<LightFlicker>();
    flicker.lights = {&lamp};
    struct Case {
        float noise;
        float intensityBefore;
        float intensityAfter;
    };
    for (const Case c : {Case{0.7f, 0, 7}, Case{0.5f, 7, 5}, Case{0.5f, 5, 0}, Case{0.3f, 5, 3}, Case{0.4f, 3, 0},
                         Case{0.51f, 0, 5.1f}}) {
        noise = c.noise;
        // Set by hand for each case, because the result at or below the threshold depends on how
        // bright the light was before.
        lamp.intensity = c.intensityBefore;
        flicker.Step(0.1f);
        EXPECT_NEAR(lamp.intensity, c.intensityAfter, 1e-5f) << c.noise << " from " << c.intensityBefore;
        EXPECT_EQ(flicker.lastNoise, c.noise);
    }
}

// The threshold itself counts as too low: 0.5 leaves the fire off and 0.55 turns it on.
TEST(ParticleFlicker, EmitsExactlyAboveTheThresholdAndRestartsItsTimeNearAThousand) {
    engine::Engine engine;
    float noise = 0.5f;
    std::vector<float> inputs;
    engine::Noise::Override source([&](float x, float) {
        inputs.push_back(x);
        return noise;
    });
    auto& fire = engine::GameObject::Create("Fire").AddComponent<engine::ParticleSystem>();
    auto& flicker = engine::GameObject::Create("Flicker").AddComponent<ParticleFlicker>();
    flicker.systems = {&fire};
    flicker.Step(0.1f);
    EXPECT_FALSE(fire.emitting) << "at the threshold";
    noise = 0.55f;
    flicker.Step(0.1f);
    EXPECT_TRUE(fire.emitting);
    // Past the limit the time restarts at the step's own length and the step is then added as
    // well: 0.25 + 0.25 = 0.5. LightNoiseFlicker differs here, as it restarts from 0.
    flicker.time = 1000.5f;
    flicker.Step(0.25f);
    EXPECT_FLOAT_EQ(flicker.time, 0.5f) << "two frames' worth, not 0";
    EXPECT_FLOAT_EQ(inputs.back(), 0.5f * flicker.noiseScale);
}

// Intensity is 5 * (1 - level), held at 0 from level 1 upwards: 0.5 gives 2.5, and 2 gives 0
// rather than -5.
TEST(LightIntensityController, DimsItsLightAsTheLevelRises) {
    engine::Engine engine;
    auto& lamp = engine::GameObject::Create("Lamp").AddComponent<engine::Light>();
    engine::GameObject& go = engine::GameObject::Create("Dimmer");
    auto& dimmer = go.AddComponent<LightIntensityController>();
    dimmer.light = &lamp;
    // The first frame makes the controller switch its own object off, so the test has to activate
    // it before any level shows.
    engine.Step();
    EXPECT_FALSE(go.activeSelf()) << "it waits for the scene to switch it on";
    go.SetActive(true);
    for (const auto& [level, intensity] : {std::pair{0.0f, 5.0f}, {0.5f, 2.5f}, {1.0f, 0.0f}, {2.0f, 0.0f}}) {
        // The level is static, shared by the whole class, and reaches the light only when a frame
        // runs.
        LightIntensityController::SetValue(level);
        engine.Step();
        EXPECT_FLOAT_EQ(lamp.intensity, intensity) << level;
    }
    // The loop left the light at 0, so the 5 can only come from the reset. It happens within the
    // call, with no frame in between.
    go.SetActive(false);
    EXPECT_FLOAT_EQ(lamp.intensity, 5.0f) << "switched off, the light is reset";
}

class AnimatorLevelDriverTest : public ::testing::Test {
protected:
    AnimatorLevelDriverTest() {
        driver.animator = &animator;
        driver.onEngaged.AddListener([this] { events += "engaged "; });
        driver.onReleased.AddListener([this] { events += "released "; });
    }
    // Lists the triggers in the fixed order of the array, not in the order they were set, so "Open
    // Engage " says nothing about which came first.
    std::string Triggers() const {
        std::string s;
        for (const char* t : {"Open", "Close", "Idle", "Engage"}) {
            if (animator.IsTriggerSet(t)) s += std::string(t) + " ";
        }
        return s;
    }
    engine::Engine engine;
    engine::GameObject& prop = engine::GameObject::Create("Handset");
    engine::Animator& animator = prop.AddComponent<engine::Animator>();
    AnimatorLevelDriver& driver = prop.AddComponent<AnimatorLevelDriver>();
    std::string events;
};

// The rows run on one driver and each starts from the state the row before left, so their order
// matters. No frame runs in between, so a trigger disappears only when the driver resets it: after
// Close, "Open " is gone and only "Close " remains.
TEST_F(AnimatorLevelDriverTest, MovesBetweenClosedOpenAndEngagedAsTheTableSays) {
    struct Step {
        // Holds a pointer to a member function, which std::function calls with the driver as its
        // first argument.
        std::function<void(AnimatorLevelDriver&)> op;
        bool open;
        bool engaged;
        const char* triggers;
    };
    const Step steps[] = {
        {&AnimatorLevelDriver::Close, false, false, ""},                       // closed: nothing
        {&AnimatorLevelDriver::Open, true, false, "Open "},                    // closed -> open
        {&AnimatorLevelDriver::Close, false, false, "Close "},                 // open -> closed
        {&AnimatorLevelDriver::Finish, true, true, "Open Engage "},            // closed -> engaged
        {&AnimatorLevelDriver::Close, true, true, "Open Engage "},             // engaged: plain close does nothing
        {&AnimatorLevelDriver::Open, true, true, "Open Engage "},              // nor does open
        {&AnimatorLevelDriver::CloseAndRelease, false, false, "Close "},       // released
        {&AnimatorLevelDriver::CloseAndRelease, false, false, "Close "},       // closed already
    };
    for (const Step& s : steps) {
        s.op(driver);
        EXPECT_EQ(driver.open, s.open);
        EXPECT_EQ(driver.engaged, s.engaged);
        EXPECT_EQ(Triggers(), s.triggers);
    }
    // Each event fires once over the whole table: closing an engaged driver does nothing, and the
    // second release finds it already closed.
    EXPECT_EQ(events, "engaged released ");
}

TEST_F(AnimatorLevelDriverTest, WritesALevelAboveZeroAndKeepsTheLastOne) {
    AnimatorLevelDriver::SetLevel(0.4f);
    engine.Step();
    EXPECT_FLOAT_EQ(animator.GetFloat("Level"), 0.4f);
    // Zero is not written to the animator, so the parameter keeps 0.4 from the frame before.
    AnimatorLevelDriver::SetLevel(0.0f);
    engine.Step();
    EXPECT_FLOAT_EQ(animator.GetFloat("Level"), 0.4f);
}

class CurveAlphaEffectTest : public ::testing::Test {
protected:
    // With a straight curve from 0 to 1 and a duration of 1, the alpha equals the time. Events 0
    // and 1 belong to forward play, at the start and at the end; event 2 belongs to backward play,
    // at time 0. Each listener records its own index.
    CurveAlphaEffectTest() {
        effect.graphic = &image;
        effect.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        effect.duration = 1;
        effect.events.resize(3);
        for (auto [i, t, dir] : {std::tuple{0, 0.0f, 0}, {1, 1.0f, 0}, {2, 0.0f, 1}}) {
            effect.events[i].time = t;
            effect.events[i].direction = dir;
            effect.events[i].event.AddListener([this, i] { fired.push_back(i); });
        }
    }
    engine::Engine engine;
    engine::ui::Image& image = engine::GameObject::Create("Fade").AddComponent<engine::ui::Image>();
    CurveAlphaEffect& effect = image.gameObject().AddComponent<CurveAlphaEffect>();
    std::vector<int> fired;
};

// State 0 is playing forwards, 1 backwards and 2 stopped. The time goes 0.25, 0.75, then would
// pass 1, so the effect stops with the end alpha.
TEST_F(CurveAlphaEffectTest, FiresTheEventsItCrossesInItsDirectionOnly) {
    effect.Toggle();  // fresh: forward
    EXPECT_EQ(effect.state, 0);
    effect.Step(0.25f);
    EXPECT_EQ(fired, (std::vector<int>{0})) << "an event at 0 fires on the first frame forwards";
    EXPECT_FLOAT_EQ(image.color.a, 0.25f);
    effect.Step(0.5f);
    effect.Step(0.5f);
    EXPECT_EQ(fired, (std::vector<int>{0})) << "an event at the duration never fires forwards";
    EXPECT_EQ(effect.state, 2);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    // A stopped effect turns round on Toggle, using the direction it last played in.
    effect.Toggle();
    EXPECT_EQ(effect.state, 1) << "after a forward play, backwards";
    // A step longer than the whole duration ends at alpha 0 and still fires nothing.
    effect.Step(2.0f);
    EXPECT_EQ(fired, (std::vector<int>{0})) << "an event at 0 never fires backwards";
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(effect.state, 2);
}

// Starting at the end leaves no time to cross, so no event fires, yet the final alpha must still
// be written. The 0.3 set beforehand makes that write visible.
TEST_F(CurveAlphaEffectTest, PlayingForwardAtTheEndStopsAtOnceWithTheEndAlpha) {
    effect.time = 1;
    image.color.a = 0.3f;
    effect.PlayForward();
    effect.Step(0.1f);
    EXPECT_EQ(effect.state, 2);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    EXPECT_TRUE(fired.empty());
}

// The flag is static, not part of the engine, and is set before the first frame so that this frame
// already sees it.
class TimelineSpeedTest : public ::testing::Test {
protected:
    TimelineSpeedTest() {
        GameStateFlags::SetFlag0(true);
        engine.Step();
    }
    engine::PlayableDirector& Director(const char* name, engine::DirectorWrapMode mode) {
        auto& d = engine::GameObject::Create(name).AddComponent<engine::PlayableDirector>();
        d.extrapolationMode = mode;
        d.duration = 100;
        return d;
    }
    // Reads the speed from the graph's first root playable, the same place the sync writes it.
    double Speed(engine::PlayableDirector& d) { return d.playableGraph().GetRootPlayable(0)->GetSpeed(); }
    engine::Engine engine;
    TimelineSpeedSync& sync = engine::GameObject::Create("Sync").AddComponent<TimelineSpeedSync>();
};

// Register is static yet ends up in the entries of the sync component in the scene. A director has
// one entry at most, so the later factor 3 is dropped.
TEST_F(TimelineSpeedTest, RegisteredDirectorsPlayAtTheirFactorTimesTheGameSpeed) {
    auto& door = Director("Door", engine::DirectorWrapMode::Hold);
    TimelineSpeedSync::Register(door, 0.5f);
    TimelineSpeedSync::Register(door, 3.0f);
    ASSERT_EQ(sync.entries.size(), 1u) << "a second registration is ignored";
    engine.Step();
    EXPECT_DOUBLE_EQ(Speed(door), 0.5) << "the first factor stays (normal speed without a clock)";
    // A value the sync would not write itself: it survives the paused frame only if that frame
    // leaves the speed alone, and the first frame after the pause replaces it with 0.5.
    door.playableGraph().GetRootPlayable(0)->SetSpeed(9.0);
    GameStateFlags::SetPaused(true);
    engine.Step();
    EXPECT_DOUBLE_EQ(Speed(door), 9.0) << "paused: the last speed stays";
    GameStateFlags::SetPaused(false);
    engine.Step();
    EXPECT_DOUBLE_EQ(Speed(door), 0.5);
    TimelineSpeedSync::Unregister(door);
    EXPECT_TRUE(sync.entries.empty());
}

// The member component registers its director without an explicit call. Disabling it rewinds a
// looping director from 30 to 0 but keeps the entry, unlike Unregister.
TEST_F(TimelineSpeedTest, MembersJoinAndLeaveALoopingDirectorIsRewoundAndADestroyedOneDropsOut) {
    auto& fan = Director("Fan", engine::DirectorWrapMode::Loop);
    auto& member = fan.gameObject().AddComponent<TimelineSpeedMember>();
    member.speedFactor = 2;
    engine.Step();
    ASSERT_EQ(sync.entries.size(), 1u);
    fan.SetTime(30);
    member.SetEnabled(false);
    EXPECT_EQ(fan.time(), 0.0) << "rewound";
    EXPECT_EQ(sync.entries.size(), 1u) << "and still synced";
    // Destroys the member along with its director, so neither reference may be used afterwards.
    // The entry is gone once the next frame has run.
    engine::DestroyImmediate(fan.gameObject());
    engine.Step();
    EXPECT_TRUE(sync.entries.empty());
}

}  // namespace
}  // namespace game
